// Closing the main window: the settings are stored, then the closing dialog thanks the
// user while the picture goes on moving behind it; the window closes after the dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramIdentity.h"
#include "controls/TOkbutton.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"
#include "platform/Application.h"
#include "platform/qt/QtWidgetset.h"
#include "tests/TestSupport.h"
#include "text/Cp1252.h"

namespace fs = std::filesystem;

namespace {

const std::string kThanks = "Vielen Dank f\xFCr Ihre Interesse";

// A main window with running timers and the closing dialog as the program creates
// them, the settings file in a fresh folder.
class ExitFlow : public testing::Test {
 protected:
  void SetUp() override {
    InitProgramIdentity();
    root = MakeTempFolder("exit");
    SavePath = root;
    ProgramDir = root;
    ProgramName = "Flimmerbox";
    form = std::make_unique<Tmainform>();
    dialog = std::make_unique<Tendeform>();
    dialog->OpenTarget = [this](const std::string& target) { opened.push_back(target); };
    endeform = dialog.get();
    form->Show();
    QApplication::processEvents();
  }
  void TearDown() override {
    endeform = nullptr;
    form.reset();
    dialog.reset();
    fs::remove_all(root);
  }
  std::string Ini() const { return ReadFileBytes(root + "Flimmerbox.ini"); }
  // Runs `step` once the closing dialog is on the screen (ADD_FAILURE after five seconds).
  void WhenDialogShows(std::function<void()> step) {
    QTimer::singleShot(0, FormWidget(*dialog), [this, step] {
      if (!WaitUntil([this] { return dialog->Visible(); })) ADD_FAILURE() << "no closing dialog";
      step();
    });
  }

  std::string root;
  std::unique_ptr<Tmainform> form;
  std::unique_ptr<Tendeform> dialog;
  std::vector<std::string> opened;
};

// While the dialog is open the settings are already stored, the window is still on
// the screen and its picture moves on; a second close request is turned down and
// stores nothing (the window system's own is tested end to end); the window closes once Okbutton1 has ended the dialog.
TEST_F(ExitFlow, SettingsFirstThenTheDialogOverTheMovingPicture) {
  form->Mode = 3;
  std::string storedWhileOpen;
  bool windowShown = false, openAfterSecondRequest = false;
  float angleBefore = 0, angleAfter = 0;
  WhenDialogShows([&] {
    storedWhileOpen = Ini();
    windowShown = form->Visible();
    angleBefore = form->Angle;
    QTest::qWait(300);  // thirty ticks of the 10 ms timer
    angleAfter = form->Angle;
    form->Mode = 5;
    form->Close();
    QApplication::processEvents();
    openAfterSecondRequest = form->Visible() && dialog->Visible();
    ButtonWidget(dialog->Okbutton1)->click();
  });
  form->Close();
  EXPECT_FALSE(form->Visible());  // the window closed
  EXPECT_NE(storedWhileOpen.find("[ini]\r\nmodus=3\r\n"), std::string::npos) << storedWhileOpen;
  EXPECT_TRUE(windowShown);
  EXPECT_NE(angleAfter, angleBefore);
  EXPECT_TRUE(openAfterSecondRequest);
  EXPECT_EQ(Ini(), storedWhileOpen);  // stored once, before the dialog
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(opened.empty());
}

// The close box of the dialog ends it as well; the online button does not.
TEST_F(ExitFlow, OnlyOkbutton1OrTheCloseBoxLetTheWindowClose) {
  bool openAfterOnline = false;
  WhenDialogShows([&] {
    ButtonWidget(dialog->onlinebtn)->click();
    QTest::qWait(50);
    openAfterOnline = dialog->Visible() && form->Visible();
    dialog->Close();
  });
  form->Close();
  EXPECT_FALSE(form->Visible());  // the window closed
  EXPECT_TRUE(openAfterOnline);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(form->Visible());
}

// A read-only settings file gives its warning first; then comes the dialog, and the
// file stays as it was. Another settings error is reported the same way.
TEST_F(ExitFlow, SettingsFileProblemsAreReportedBeforeTheDialog) {
  std::ofstream(root + "Flimmerbox.ini", std::ios::binary) << "[ini]\r\nmodus=2\r\n";
  ::chmod((root + "Flimmerbox.ini").c_str(), 0444);
  {
    ModalAnswerer answers;
    form->Close();
    EXPECT_FALSE(form->Visible());  // the window closed
    ASSERT_EQ(answers.captions, (std::vector<std::string>{"Warnung", kThanks}));
    EXPECT_EQ(answers.texts[0], "Die Datei " + root + "Flimmerbox.ini ist schreibgesch\xFCtzt. Nicht gespeichert.");
  }
  EXPECT_EQ(Ini(), "[ini]\r\nmodus=2\r\n");
  EXPECT_TRUE(opened.empty());  // the answer was "Ende", not the online button
}

TEST_F(ExitFlow, AnotherSettingsErrorIsShownBeforeTheDialog) {
  std::ofstream(root + "datei") << "x";
  SavePath = root + "datei/";  // the save folder became a file meanwhile
  ModalAnswerer answers;
  form->Close();
  EXPECT_FALSE(form->Visible());  // the window closed
  ASSERT_EQ(answers.captions, (std::vector<std::string>{Cp1252FromUtf8(ApplicationTitle().Utf8()), kThanks}));
  EXPECT_EQ(answers.texts[0], "Datei " + SavePath + "Flimmerbox.ini kann nicht erstellt werden");
  EXPECT_FALSE(form->Visible());
}

// Asked by the system to end, the window stores its placement and settings as closing
// does, but shows nothing: not the closing dialog, not a warning, not an error. A close
// that follows (the windows go as the program ends) stores nothing more and shows
// nothing either.
TEST_F(ExitFlow, AnEndRequestStoresTheSettingsWithoutAnyDialog) {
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
    ModalAnswerer answers;
    form->EndOnRequest();
    EXPECT_NE(Ini().find(c.expected), std::string::npos) << Ini();
    form->Mode = 5;
    form->Close();
    EXPECT_FALSE(form->Visible());  // the window closed
    QTest::qWait(50);
    EXPECT_EQ(answers.captions, std::vector<std::string>{});
    EXPECT_EQ(Ini().find("modus=5"), std::string::npos);
    EXPECT_TRUE(opened.empty());
  }
}

}  // namespace
