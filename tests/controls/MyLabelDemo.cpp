// A small window of labels with markup: colour, bold, symbols, superscript,
// subscript, a dotted word, the raised and the engraved look and the click marker.
// Runs until it is closed; a click on the last label closes it too.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "platform/SystemColors.h"
#include "platform/TextPainter.h"

namespace {

TMyLabel* AddLabel(QWidget& form, int top, int pixels, const char* caption, bool raised = false) {
  auto* label = new TMyLabel(&form);
  label->setFont(ResolveFont("MS Sans Serif", pixels));
  label->move(10, top);
  label->setAutosize(true);
  label->setSchatten(raised);
  label->setCaption(caption);
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  DateTextFormat = "dd.MM.yyyy";
  QWidget form;
  form.setWindowTitle("TMyLabel");
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, ResolveColor(0x8000000F));  // button face
  form.setPalette(palette);

  // One line per label: there the blank after a marker's word is swallowed, so two
  // blanks leave a visible space.
  std::vector<TMyLabel*> labels;
  int top = 10;
  auto add = [&](int pixels, const char* caption, bool raised = false) {
    labels.push_back(AddLabel(form, top, pixels, caption, raised));
    top = labels.back()->Bottom() + 6;
    return labels.back();
  };
  add(17, "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.", true);
  add(13, "\xB0(colblau Flimmerbox \xB0(col- zeigt \xB0(colfett 500 \xB0(col- \xB0(colrot bunte \xB0(col- Punkte.");
  add(13, "Kreisfl\xE4" "che: A = \xB0(pi r\xB0^2 ,  Folge: a\xB0,n  \xB0(->  0,  Wasser: H\xB0,2 O");
  add(13, "Geschwindigkeit: v = \xB0.s  \xB0(~  3 m/s,  Winkel: \xB0(alpha  \xB0(>=  30\xB0");
  add(13, "Nicht verf\xFCgbar")->setEnabled(false);
  TMyLabel* link = add(13, "\xB0(colgr\xFCn Schlie\xDF" "en");
  link->setOnClick([&form] { form.close(); });

  int right = 0;
  for (const TMyLabel* label : labels) right = std::max(right, label->Right());
  form.resize(right + 10, top + 4);
  form.show();
  return application.exec();
}
