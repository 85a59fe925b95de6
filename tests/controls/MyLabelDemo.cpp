// A small window of labels with markup: colour, bold, symbols, superscript,
// subscript, a dotted word, the raised and the engraved look and the click marker.
// Runs until it is closed; a click on the last label closes it too.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "platform/Application.h"
#include "platform/Form.h"

namespace {

const FormValues kFormValues = {
    .name = "labelform",
    .caption = "TMyLabel",
    .bounds = {100, 100, 400, 200},
    .font = {"MS Sans Serif", 13},
};

const char* const kNames[] = {"MyLabel1", "MyLabel2", "MyLabel3", "MyLabel4", "MyLabel5", "MyLabel6"};

}  // namespace

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  DateTextFormat = "dd.MM.yyyy";
  TForm form(kFormValues);
  form.OnClose = [] { TerminateApplication(0); };

  // One line per label: there the blank after a marker's word is swallowed, so two
  // blanks leave a visible space.
  std::vector<std::unique_ptr<TMyLabel>> labels;
  int top = 10;
  auto add = [&](int pixels, const char* caption, bool raised = false) {
    labels.push_back(std::make_unique<TMyLabel>(
        form, MyLabelValues{.name = kNames[labels.size()], .bounds = {10, top, 50, 20}, .font = {"MS Sans Serif", pixels},
                            .caption = caption, .autosize = true, .schatten = raised}));
    top = labels.back()->Bottom() + 6;
    return labels.back().get();
  };
  add(17, "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.", true);
  add(13, "\xB0(colblau Flimmerbox \xB0(col- zeigt \xB0(colfett 500 \xB0(col- \xB0(colrot bunte \xB0(col- Punkte.");
  add(13, "Kreisfl\xE4" "che: A = \xB0(pi r\xB0^2 ,  Folge: a\xB0,n  \xB0(->  0,  Wasser: H\xB0,2 O");
  add(13, "Geschwindigkeit: v = \xB0.s  \xB0(~  3 m/s,  Winkel: \xB0(alpha  \xB0(>=  30\xB0");
  add(13, "Nicht verf\xFCgbar")->setEnabled(false);
  TMyLabel* link = add(13, "\xB0(colgr\xFCn Schlie\xDF" "en");
  link->setOnClick([&form] { form.Close(); });

  int right = 0;
  for (const auto& label : labels) right = std::max(right, label->Right());
  form.FixClientSize({right + 10, top + 4});
  form.Show();
  const int exitCode = application.Run();
  application.Finish(exitCode);
  return exitCode;
}
