// How the document opener reports a failure, on the stand-in widgetset: the notice for
// some codes, the plain message box for others, nothing for the rest.
#include "app/DocumentOpener.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "tests/standin/StandInWidgetset.h"
#include "text/Cp1252.h"

namespace {

// The text a windowless label draws, as it draws it in its first pass: the pieces of
// one colour, in order.
std::string DrawnText(StandInWidgetset& set, StandInControl& label) {
  const StandInCanvas* canvas = set.PaintControl(*label.graphic);
  std::string text;
  for (const StandInCanvas::Drawn& drawn : canvas->drawn) {
    if (drawn.what != StandInCanvas::Drawn::What::Text) continue;
    // A piece counts only if its font colour equals that of the last item drawn, so a text drawn
    // twice in two colours is returned once. With nothing drawn the loop body never runs, back()
    // is not reached and the result is empty.
    if (drawn.font.color != canvas->drawn.back().font.color) continue;
    text += drawn.text;
  }
  return text;
}

TEST(ReportShellErrorOnStandIn, ShowsEachCodeAsTheTableSays) {
  StandInScope scope;
  StandInWidgetset& set = scope.set;
  ProgramTitle = "Flimmerbox 1.1";
  SetApplicationTitle(ProgramTitle);
  enum class Shown { Nothing, Notice, PlainBox };
  const struct {
    std::int32_t code;
    Shown shown;
    // In Windows-1252, where \xFC is one byte for "ü". The notice texts are plain ASCII and
    // compare as they are.
    std::string text;
  } table[] = {
      {0, Shown::Nothing, ""},
      {1, Shown::PlainBox, "Unbekannter Fehler: 1"},
      {2, Shown::Notice, "Datei nicht gefunden"},
      {3, Shown::Notice, "Pfad nicht gefunden"},
      {5, Shown::Notice, "Zugriff verweigert"},
      {8, Shown::PlainBox, "Fehler: nicht genug freier Speicher zur Ausf\xFChrung des Programms"},
      {11, Shown::PlainBox, "Fehler: Keine EXE-Datei"},
      {26, Shown::PlainBox, "Fehler bei der Shareverwaltung"},
      {27, Shown::PlainBox, "Fehler: Der Dateiname ist ung\xFCltig"},
      {28, Shown::PlainBox, "Unbekannter Fehler: 28"},
      {29, Shown::PlainBox, "Unbekannter Fehler: 29"},
      {30, Shown::PlainBox, "Unbekannter Fehler: 30"},
      {31, Shown::PlainBox, "Fehler: Es existiert keine Verkn\xFCpfung mit der Datei"},
      {32, Shown::Notice, "Eine DLL konnte nicht gefunden werden"},
      {33, Shown::Nothing, ""},
      {42, Shown::Nothing, ""},
      {INT32_MAX, Shown::Nothing, ""},
      {-1, Shown::Nothing, ""},
      {INT32_MIN, Shown::Nothing, ""},
  };
  for (const auto& row : table) {
    set.messages.clear();
    std::vector<std::string> notices, captions;
    // It collects into this row's own vectors, so it must be set anew before each report: one kept
    // from the previous row would write into vectors that no longer exist.
    set.answerModal = [&](StandInForm& form) {
      captions.push_back(form.Caption());
      StandInControl* label = set.FindControl(form.Owner(), "MyLabel1");
      // A failed assertion here leaves only the lambda. Then notices stays empty, and the count
      // check after the report ends the test.
      ASSERT_NE(label, nullptr) << row.code;
      notices.push_back(DrawnText(set, *label));
    };
    ReportShellError(row.code);
    // Code 2 expects one notice and no message, code 1 the reverse, code 33 neither. The counts
    // are asserted because the checks below read element 0.
    const std::size_t expectedNotices = row.shown == Shown::Notice ? 1 : 0;
    const std::size_t expectedMessages = row.shown == Shown::PlainBox ? 1 : 0;
    ASSERT_EQ(notices.size(), expectedNotices) << row.code;
    ASSERT_EQ(set.messages.size(), expectedMessages) << row.code;
    if (row.shown == Shown::Notice) {
      EXPECT_EQ(notices[0], row.text) << row.code;
      EXPECT_EQ(captions[0], "Flimmerbox 1.1") << row.code;
    } else if (row.shown == Shown::PlainBox) {
      EXPECT_EQ(set.messages[0].text, Utf8FromCp1252(row.text)) << row.code;
      EXPECT_EQ(set.messages[0].title, "Flimmerbox 1.1") << row.code;
    }
  }
}

}  // namespace
