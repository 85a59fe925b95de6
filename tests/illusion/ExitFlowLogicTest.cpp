// Closing the main window on the stand-in widgetset: the settings are stored, then the
// closing dialog thanks the user, shown modally and centred; its online button opens
// the product page and leaves it open, Okbutton1 ends it. Asked by the system to end,
// the window stores its settings without any dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MakerSettings.h"
#include "app/ProgramGlobals.h"
#include "illusion/ExitFlow.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"
#include "platform/Application.h"
#include "tests/standin/StandInWidgetset.h"
#include "text/Cp1252.h"

namespace fs = std::filesystem;

namespace {

const std::string kThanks = "Vielen Dank f\xFCr Ihre Interesse";
const std::string kWeek = "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.";

std::string MakeFolder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / ("flimmerbox-" + name + "-XXXXXX")).string();
  return std::string(::mkdtemp(pattern.data())) + "/";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A main window with the closing dialog as the program creates them, the settings
// file in a fresh folder. Every modal form is answered by `answer` (by default through
// its close box), after its caption and the texts of its labels are noted.
class ExitFlowLogic : public testing::Test {
 protected:
  void SetUp() override {
    set.modalRuns.clear();
    set.messages.clear();
    captions.clear();
    texts.clear();
    opened.clear();
    dialogsMade = 0;
    answer = nullptr;
    ProgramName = "Flimmerbox";
    ProgramTitle = "Flimmerbox 1.1";
    SetApplicationTitle(ProgramTitle);
    root = MakeFolder("exit");
    SavePath = ProgramDir = root;
    form = std::make_unique<Tmainform>();
    form->Timer1.SetEnabled(false);
    form->Timer2.SetEnabled(false);
    form->MakeClosingDialog = [this] {
      ++dialogsMade;
      if (dialog) return;
      dialog = std::make_unique<Tendeform>();
      dialog->OpenTarget = [this](const std::string& target) { opened.push_back(target); };
      endeform = dialog.get();
    };
    set.answerModal = [this](StandInForm& shown) {
      captions.push_back(shown.Caption());
      texts.push_back(TextsOf(shown.Owner()));
      if (answer) answer(shown);
    };
    form->Show();
  }
  void TearDown() override {
    endeform = nullptr;
    form.reset();
    dialog.reset();
    ::chmod((root + "Flimmerbox.ini").c_str(), 0644);
    fs::remove_all(root);
  }
  std::string TextsOf(TForm& shown) {
    if (&shown == dialog.get()) return dialog->MyLabel1.Caption();
    std::string all;
    for (StandInControl* control : set.controls_) {
      if (&control->Form() == &shown && control->GetKind() == StandInControl::Kind::Label) all += control->text;
    }
    return all;
  }
  std::string Ini() const { return ReadBytes(root + "Flimmerbox.ini"); }
  // Answers the closing dialog with `step`, any other modal form with its OK button.
  void AnswerDialog(std::function<void(Tendeform&)> step) {
    answer = [this, step](StandInForm& shown) {
      if (&shown.Owner() == dialog.get()) return step(*dialog);
      if (StandInButton* ok = set.FindButton(shown.Owner(), "OkButton")) set.Click(*ok);
    };
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
  std::string root;
  std::unique_ptr<Tmainform> form;
  std::unique_ptr<Tendeform> dialog;
  int dialogsMade = 0;
  std::vector<std::string> opened;
  std::function<void(StandInForm&)> answer;
  std::vector<std::string> captions;
  std::vector<std::string> texts;
};

// While the dialog is open the settings are already stored and the window is still
// shown; a second request to close it stores nothing; Okbutton1 ends the dialog with 1.
// The dialog is there before, as the program makes it once the first frame is shown.
TEST_F(ExitFlowLogic, SettingsFirstThenTheDialogModallyAndCentred) {
  form->MakeClosingDialog();
  ASSERT_EQ(endeform, dialog.get());
  form->Mode = 3;
  std::string storedWhileOpen;
  bool windowShown = false, modal = false;
  AnswerDialog([&](Tendeform& shown) {
    storedWhileOpen = Ini();
    windowShown = form->Visible();
    modal = shown.Modal();
    form->Mode = 5;
    form->Close();
    set.Click(shown.Okbutton1);
  });
  form->Close();
  EXPECT_NE(storedWhileOpen.find("[ini]\r\nmodus=3\r\n"), std::string::npos) << storedWhileOpen;
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(modal);
  EXPECT_EQ(Ini(), storedWhileOpen);  // stored once, before the dialog
  ASSERT_EQ(set.modalRuns.size(), 1u);
  const StandInWidgetset::ModalRun& run = set.modalRuns[0];
  EXPECT_EQ(run.name, "endeform");
  EXPECT_EQ(run.caption, kThanks);
  EXPECT_EQ(run.result, 1);
  // 256 x 67 and the assumed frame, centred on the work area of 1024 x 768.
  EXPECT_EQ(run.outer, (Rect{(1024 - 264) / 2, (768 - 94) / 2, 264, 94}));
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(dialogsMade, 1);
  EXPECT_EQ(texts, std::vector<std::string>{kWeek});
}

// The dialog is made at closing where the first frame has not made it yet.
TEST_F(ExitFlowLogic, TheDialogIsMadeAtClosingWhereItIsNotThere) {
  ASSERT_EQ(dialog, nullptr);
  AnswerDialog([&](Tendeform& shown) { set.Click(shown.Okbutton1); });
  form->Close();
  EXPECT_EQ(dialogsMade, 1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(captions, std::vector<std::string>{kThanks});
}

// The online button opens the product page, as often as it is pressed, and the dialog
// stays open until Okbutton1 or the close box ends it.
TEST_F(ExitFlowLogic, TheOnlineButtonOpensThePageAndLeavesTheDialogOpen) {
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "close box" : "Okbutton1");
    TearDown();
    SetUp();
    bool openAfterOnline = false;
    AnswerDialog([&](Tendeform& shown) {
      set.Click(shown.onlinebtn);
      set.Click(shown.onlinebtn);
      openAfterOnline = shown.Modal() && shown.Visible() && form->Visible();
      if (byCloseBox) {
        set.CloseBox(shown);
      } else {
        set.Click(shown.Okbutton1);
      }
    });
    form->Close();
    EXPECT_TRUE(openAfterOnline);
    EXPECT_EQ(opened, std::vector<std::string>(2, ProductPageUrl()));
    ASSERT_EQ(set.modalRuns.size(), 1u);
    EXPECT_EQ(set.modalRuns[0].result, byCloseBox ? kModalCancel : 1);
    EXPECT_FALSE(form->Visible());
  }
}

// Escape leaves the dialog open; Return right after it opened presses Okbutton1, which
// has the focus; with the online button focused, Return opens the page.
TEST_F(ExitFlowLogic, EscapeDoesNothingAndReturnPressesTheFocusedButton) {
  bool openAfterEscape = false, okFocused = false;
  AnswerDialog([&](Tendeform& shown) {
    okFocused = shown.Okbutton1.Focused();
    set.TypeKey(shown, '\x1b');
    openAfterEscape = shown.Modal() && shown.Visible();
    shown.onlinebtn.SetFocus();
    set.TypeKey(shown, '\r');
    EXPECT_TRUE(shown.Modal());
    shown.Okbutton1.SetFocus();
    set.TypeKey(shown, '\r');
  });
  form->Close();
  EXPECT_TRUE(okFocused);
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(opened, std::vector<std::string>{ProductPageUrl()});
  ASSERT_EQ(set.modalRuns.size(), 1u);
  EXPECT_EQ(set.modalRuns[0].result, 1);
}

// A read-only settings file gives its warning first; then comes the dialog, and the
// file stays as it was.
TEST_F(ExitFlowLogic, AReadOnlySettingsFileIsReportedBeforeTheDialog) {
  std::ofstream(root + "Flimmerbox.ini", std::ios::binary) << "[ini]\r\nmodus=2\r\n";
  ::chmod((root + "Flimmerbox.ini").c_str(), 0444);
  AnswerDialog([&](Tendeform& shown) { set.Click(shown.Okbutton1); });
  form->Close();
  ASSERT_EQ(captions, (std::vector<std::string>{"Warnung", kThanks}));
  EXPECT_EQ(texts[0], "Die Datei " + root + "Flimmerbox.ini ist schreibgesch\xC3\xBCtzt. Nicht gespeichert.");
  EXPECT_EQ(Ini(), "[ini]\r\nmodus=2\r\n");
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(form->Visible());
}

// Another settings error is shown in the plain message box, before the dialog.
TEST_F(ExitFlowLogic, AnotherSettingsErrorIsShownBeforeTheDialog) {
  std::ofstream(root + "datei") << "x";
  SavePath = root + "datei/";  // the save folder became a file meanwhile
  AnswerDialog([&](Tendeform& shown) {
    EXPECT_EQ(set.messages.size(), 1u) << "the message comes first";
    set.Click(shown.Okbutton1);
  });
  form->Close();
  ASSERT_EQ(set.messages.size(), 1u);
  EXPECT_EQ(set.messages[0].text, "Datei " + SavePath + "Flimmerbox.ini kann nicht erstellt werden");
  EXPECT_EQ(set.messages[0].title, "Flimmerbox 1.1");
  EXPECT_EQ(captions, std::vector<std::string>{kThanks});
  EXPECT_FALSE(form->Visible());
}

// Asked by the system to end, the window stores its placement and settings as closing
// does, but shows nothing: not the closing dialog, not a warning, not an error. A close
// that follows stores nothing more and shows nothing either.
TEST_F(ExitFlowLogic, AnEndRequestStoresTheSettingsWithoutAnyDialog) {
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string expected;  // the file afterwards
  } cases[] = {
      {"a writable file", [] {}, "modus=7"},
      {"a read-only file", [&] {
         std::ofstream(root + "Flimmerbox.ini", std::ios::binary) << "[ini]\r\nmodus=2\r\n";
         ::chmod((root + "Flimmerbox.ini").c_str(), 0444);
       }, "modus=2"},
      {"a save folder that became a file", [&] {
         std::ofstream(root + "Flimmerbox.ini", std::ios::binary) << "[ini]\r\nmodus=2\r\n";
         std::ofstream(root + "datei") << "x";
         SavePath = root + "datei/";
       }, "modus=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.prepare();
    form->Mode = 7;
    form->EndOnRequest();
    EXPECT_NE(Ini().find(c.expected), std::string::npos) << Ini();
    form->Mode = 5;
    form->Close();
    EXPECT_EQ(captions, std::vector<std::string>{});
    EXPECT_TRUE(set.messages.empty());
    EXPECT_EQ(Ini().find("modus=5"), std::string::npos);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogsMade, 0);
  }
}

// The placement is stored with the settings: the outer rectangle, the window put back
// to its normal state first.
TEST_F(ExitFlowLogic, ClosingStoresThePlacement) {
  form->Place({30, 40, 500, 400});
  AnswerDialog([&](Tendeform& shown) { set.Click(shown.Okbutton1); });
  form->Close();
  EXPECT_NE(Ini().find("[Fenstermainform]\r\nVonOben=40\r\nLinks=30\r\nHoehe=400\r\nBreite=500\r\n"), std::string::npos)
      << Ini();
  EXPECT_EQ(set.Of(*form).normalStateReturns, 1);
}

// Where the window system keeps positions to itself, closing stores the size and keeps
// the position the file holds: the one the next start under X11 restores.
TEST_F(ExitFlowLogic, WithoutKnownPositionsClosingKeepsTheStoredPosition) {
  std::ofstream(root + "Flimmerbox.ini", std::ios::binary)
      << "[Fenstermainform]\r\nVonOben=40\r\nLinks=30\r\nHoehe=300\r\nBreite=400\r\n";
  set.positionsKnown = false;
  form->Place({70, 90, 500, 400});
  AnswerDialog([&](Tendeform& shown) { set.Click(shown.Okbutton1); });
  form->Close();
  EXPECT_NE(Ini().find("[Fenstermainform]\r\nVonOben=40\r\nLinks=30\r\nHoehe=400\r\nBreite=500\r\n"), std::string::npos)
      << Ini();
}

// The main window as the program's entry ties it to the closing dialog and to the end
// of the message loop (ExitFlow.h), on the stand-in, whose CallSoon only queues.
class EntryExitFlow : public testing::Test {
 protected:
  void SetUp() override {
    ProgramName = "Flimmerbox";
    ProgramTitle = "Flimmerbox 1.1";
    SetApplicationTitle(ProgramTitle);
    root = MakeFolder("entry");
    SavePath = ProgramDir = root;
    form = std::make_unique<Tmainform>();
    MakeClosingDialogLater(*form, dialog);
    EndWithTheMainWindow(*form);
  }
  void TearDown() override {
    endeform = nullptr;
    form.reset();
    dialog.reset();
    fs::remove_all(root);
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
  std::string root;
  std::unique_ptr<Tmainform> form;
  std::unique_ptr<Tendeform> dialog;
};

// Not while the first frame is painted, and not before: the loop makes the dialog once
// what is pending is done, once only, however many frames follow.
TEST_F(EntryExitFlow, TheClosingDialogIsMadeFromTheLoopAfterTheFirstPaint) {
  EXPECT_TRUE(set.soon.empty());
  form->Show();
  ASSERT_EQ(form->FrameCount, 1);
  EXPECT_EQ(set.soon.size(), 1u);
  EXPECT_EQ(dialog, nullptr);
  form->Timer1Timer();
  ASSERT_EQ(form->FrameCount, 2);
  EXPECT_EQ(set.soon.size(), 1u);
  EXPECT_EQ(set.RunSoon(), 1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(endeform, dialog.get());
  EXPECT_FALSE(set.Of(*dialog).Visible());
  form->Timer1Timer();
  EXPECT_TRUE(set.soon.empty());
}

// Closing ends the loop with 0 once the dialog is done; closing again while the dialog
// is open, or after, ends nothing more.
TEST_F(EntryExitFlow, ClosingEndsTheLoopOnceAfterTheDialog) {
  form->Show();
  set.RunSoon();
  ASSERT_NE(dialog, nullptr);
  std::size_t endedWhileOpen = 99;
  set.answerModal = [&](StandInForm& shown) {
    endedWhileOpen = set.terminations.size();
    form->Close();
    set.Click(dialog->Okbutton1);
    (void)shown;
  };
  form->Close();
  EXPECT_EQ(endedWhileOpen, 0u);
  EXPECT_EQ(set.modalRuns.size(), 1u);
  EXPECT_EQ(set.terminations, std::vector<int>{0});
  form->Close();
  EXPECT_EQ(set.terminations, std::vector<int>{0});
}

}  // namespace
