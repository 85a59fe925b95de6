#include "settings/WindowPlacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramIdentity.h"
#include "illusion/Flimmerbox_.h"
#include "platform/Form.h"
#include "platform/Screen.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "platform/qt/WindowGeometry.h"
#include "tests/ShownPicture.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class Placement : public testing::Test {
 protected:
  void SetUp() override {
    InitProgramIdentity();
    root = MakeTempFolder("place");
    fs::create_directories(root + "save");
    fs::create_directories(root + "prog");
    SavePath = root + "save/";
    ProgramDir = root + "prog/";
    ProgramName = "Flimmerbox";
  }
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  std::string Ini() { return ReadFileBytes(SavePath + "Flimmerbox.ini"); }
  void PutIni(const std::string& bytes, const std::string& folder = "") {
    std::ofstream((folder.empty() ? SavePath : folder) + "Flimmerbox.ini", std::ios::binary) << bytes;
  }
  // A main window as the program shows it, without its timers.
  std::unique_ptr<Tmainform> Open() {
    auto form = std::make_unique<Tmainform>();
    form->Timer1.SetEnabled(false);
    form->Timer2.SetEnabled(false);
    form->Show();
    QApplication::processEvents();
    return form;
  }
  // Each stored place of the main window's section, and where the window opens with it.
  struct StoredPlace {
    const char* stored;
    QRect opened;
  };
  void ExpectOpenedAt(std::initializer_list<StoredPlace> cases) {
    for (const StoredPlace& c : cases) {
      PutIni(std::string("[Fenstermainform]\r\n") + c.stored + "\r\n");
      EXPECT_EQ(FormGeometry(*Open()).Rect(), c.opened) << c.stored;
    }
  }
  std::string root;
};

TEST_F(Placement, FirstRunOpensAsDesignedAndStoresBothSectionsInOrder) {
  auto form = Open();
  EXPECT_EQ(form->Mode, 0);
  EXPECT_EQ(form->ColourMode, 0);
  EXPECT_TRUE(form->ShowPoints);
  EXPECT_FALSE(form->ShowLines);
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(192, 107, 393, 343));
  EXPECT_FALSE(fs::exists(SavePath + "Flimmerbox.ini"));  // showing reads only
  form->Close();
  EXPECT_EQ(Ini(),
            "[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n"
            "[ini]\r\nmodus=0\r\nlinien=0\r\npunkte=1\r\ngrau=0\r\n");
}

TEST_F(Placement, PictureSettingsAndGeometrySurviveARestart) {
  {
    auto form = Open();
    form->Mode = 7;
    form->ShowLines = true;
    form->ShowPoints = false;
    form->ColourMode = 3;
    FormGeometry(*form).Place(QRect(40, 60, 500, 400));
    QApplication::processEvents();
    form->Close();
  }
  auto form = Open();
  EXPECT_EQ(form->Mode, 7);
  EXPECT_TRUE(form->ShowLines);
  EXPECT_FALSE(form->ShowPoints);
  EXPECT_EQ(form->ColourMode, 3);
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(40, 60, 500, 400));
}

// The dot is skipped and the comma ends the number, at a place the screen shows.
TEST_F(Placement, HandEditedValuesAreReadAsWritten) {
  PutIni("[Fenstermainform]\r\nVonOben=0.512\r\nLinks=12,5\r\n\r\n[ini]\r\nmodus=12\r\n");
  auto form = Open();
  EXPECT_EQ(form->Mode, 12);
  EXPECT_EQ(FormGeometry(*form).Rect().topLeft(), QPoint(12, 512));
  form->Close();
  EXPECT_NE(Ini().find("modus=12\r\n"), std::string::npos);
  EXPECT_NE(Ini().find("VonOben=512\r\n"), std::string::npos);
}

// The offscreen platform's one screen, 800 x 800, with the window as designed, 393 x 343.
// No place here starts left of the screen: that platform moves such a window itself.
TEST_F(Placement, AStoredPlaceOutOfReachOpensWithinReachOnTheScreen) {
  ASSERT_EQ(ScreenAreas(), std::vector<QRect>{QRect(0, 0, 800, 800)});
  ExpectOpenedAt({
      {"VonOben=-300", {192, 0, 393, 343}},
      {"Links=5000", {407, 107, 393, 343}},
      {"VonOben=-2000\r\nLinks=-3000", {0, 0, 393, 343}},
      {"VonOben=1.024\r\nLinks=12,5", {12, 777, 393, 343}},
      {"VonOben=778", {192, 777, 393, 343}},
      {"VonOben=777", {192, 777, 393, 343}},
      {"Links=507", {507, 107, 393, 343}},
  });
}

TEST_F(Placement, APlaceBroughtWithinReachIsStoredOnlyAtTheNextSave) {
  const std::string stored = "[Fenstermainform]\r\nVonOben=630\r\nLinks=1299\r\nHoehe=725\r\nBreite=1002\r\n";
  PutIni(stored);
  auto form = Open();
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(0, 630, 800, 725));
  ASSERT_TRUE(WaitUntil([&] { return !FormGeometry(*form).Waiting(); }));
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(0, 630, 800, 725));
  EXPECT_EQ(Ini(), stored);
  form->Close();
  EXPECT_NE(Ini().find("VonOben=630\r\nLinks=0\r\nHoehe=725\r\nBreite=800\r\n"), std::string::npos) << Ini();
}

TEST_F(Placement, AbsurdValuesAreHeldToTheWindowSystemsBounds) {
  PutIni(std::string("\x01\xFF[Fenstermainform\r\n[Fenstermainform]\r\nHoehe=-5\r\nBreite=2000000000\r\n"
                     "VonOben=99999999999\r\nLinks=-77777777777\r\n\r\n[ini]\r\nmodus=1099511627776\r\n"
                     "grau=-3\r\npunkte=\r\n\x80\x81=\r\n"));
  auto form = Open();
  const QRect outer = FormGeometry(*form).Rect();
  EXPECT_LE(outer.width(), VirtualScreenSize().width + kTrackingMargin);
  EXPECT_GE(outer.height(), kMinimumTrackSize.height);
  // Far below and far left of the 800 x 800 screen: the title bar at its left, bottom edge.
  EXPECT_EQ(outer, QRect(0, 800 - kAssumedTitleBar, 800, kMinimumTrackSize.height));
  EXPECT_EQ(form->Mode, 0);  // the low 32 bits of 2^40
  EXPECT_EQ(form->ColourMode, -3);
  form->Timer1Timer();  // the frame loop still draws
  EXPECT_EQ(form->BackBuffer.Width(), form->im.Width());
  EXPECT_LE(form->BackBuffer.Width(), VirtualScreenSize().width + kTrackingMargin);
}

TEST_F(Placement, ASettingsFileInTheProgramFolderIsCopiedOnlyWhenTheSaveFolderHasNone) {
  const std::string original = "[ini]\r\nmodus=4\r\n";
  PutIni(original, ProgramDir);
  {
    auto form = Open();
    EXPECT_EQ(form->Mode, 4);
    EXPECT_EQ(Ini(), original);  // copied, then read
    form->Mode = 5;
    form->Close();
  }
  EXPECT_EQ(ReadFileBytes(ProgramDir + "Flimmerbox.ini"), original);  // the program folder's file stays
  EXPECT_NE(Ini().find("modus=5"), std::string::npos);
  auto form = Open();
  EXPECT_EQ(form->Mode, 5);  // later runs read the copy only
}

// A copy that fills the disk is no copy: a file-size limit stands in for the full disk
// (as root, permissions would stop nothing). The settings then start from their defaults.
TEST_F(Placement, TheCopyFromTheProgramFolderIsWholeOrNotThereAtAll) {
  PutIni("[ini]\r\nmodus=4\r\n" + std::string(3000, ';') + "\r\n", ProgramDir);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit limit = old;
  limit.rlim_cur = 1024;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  auto form = Open();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(form->Mode, 0);
  EXPECT_TRUE(fs::is_empty(SavePath)) << "left behind: " << fs::directory_iterator(SavePath)->path();
}

TEST_F(Placement, TheCopyIsTheUsersToWriteEvenWhenTheOriginalIsReadOnly) {
  PutIni("[ini]\r\nmodus=4\r\n", ProgramDir);
  ::chmod((ProgramDir + "Flimmerbox.ini").c_str(), 0444);
  ModalAnswerer answers;
  {
    auto form = Open();
    EXPECT_EQ(form->Mode, 4);
    EXPECT_NE(fs::status(SavePath + "Flimmerbox.ini").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(IsReadOnlyFile(SavePath + "Flimmerbox.ini"));
    form->Mode = 5;
    form->Close();
  }
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();  // no read-only warning
  EXPECT_NE(Ini().find("modus=5\r\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(ProgramDir + "Flimmerbox.ini"), "[ini]\r\nmodus=4\r\n");
}

// A settings file that cannot be read is reported, and the picture starts as a run
// without a file starts: mode 0, colouring 0, squares on, lines off, at the designed place.
TEST_F(Placement, AnUnreadableSettingsFileIsReportedAndGivesTheDefaults) {
  fs::create_directory(SavePath + "Flimmerbox.ini");  // a folder where the file belongs cannot be read
  ModalAnswerer answers;
  auto form = Open();
  ASSERT_FALSE(answers.texts.empty());
  EXPECT_EQ(answers.texts[0], "Datei " + SavePath + "Flimmerbox.ini kann nicht ge\xF6" "ffnet werden");
  EXPECT_EQ(form->Mode, 0);
  EXPECT_EQ(form->ColourMode, 0);
  EXPECT_TRUE(form->ShowPoints);
  EXPECT_FALSE(form->ShowLines);
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(192, 107, 393, 343));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormWidget(*form)));
  form->Timer1Timer();
  EXPECT_GT(ShownPicture(PaintBoxWidget(form->im)).CountNotBlack(), 500);  // the squares: a picture, not a black window
}

// Stored values at the top of the 32-bit range count on as two's complement does; the
// sanitizer build turns any undefined arithmetic on the way into a failure.
TEST_F(Placement, StoredValuesAtTheTopOfTheRangeSurviveKeyPresses) {
  PutIni("[ini]\r\nmodus=2147483647\r\ngrau=2147483647\r\n");
  {
    auto form = Open();
    QTest::keyClick(FormWidget(*form), ' ');
    QTest::keyClick(FormWidget(*form), 'g');
    QTest::keyClick(FormWidget(*form), 'g');
    form->Timer1Timer();
    form->Timer2Timer();
    form->Close();
  }
  EXPECT_NE(Ini().find("modus=-2147483648\r\n"), std::string::npos) << Ini();
  EXPECT_NE(Ini().find("grau=-2147483647\r\n"), std::string::npos) << Ini();
}

TEST_F(Placement, ClosingAMaximisedWindowStoresItsNormalPlacement) {
  {
    auto form = Open();
    FormGeometry(*form).Place(QRect(30, 50, 420, 330));
    QApplication::processEvents();
    FormWidget(*form)->showMaximized();
    QApplication::processEvents();
    form->Close();
    EXPECT_FALSE(FormWidget(*form)->isMaximized());
  }
  EXPECT_NE(Ini().find("VonOben=50\r\nLinks=30\r\nHoehe=330\r\nBreite=420\r\n"), std::string::npos) << Ini();
  auto form = Open();
  EXPECT_FALSE(FormWidget(*form)->isMaximized());
  EXPECT_EQ(FormGeometry(*form).Rect(), QRect(30, 50, 420, 330));
}

TEST_F(Placement, ReadOnlyFileWarnsOnceAndTheWindowStillCloses) {
  PutIni("[ini]\r\nmodus=2\r\n");
  ::chmod((SavePath + "Flimmerbox.ini").c_str(), 0444);
  ModalAnswerer answers;
  auto form = Open();
  form->Close();
  form->Close();  // a second request runs no second close handler
  EXPECT_FALSE(form->Visible());
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], "Die Datei " + SavePath + "Flimmerbox.ini ist schreibgesch\xFCtzt. Nicht gespeichert.");
  EXPECT_EQ(Ini(), "[ini]\r\nmodus=2\r\n");
}

TEST_F(Placement, OtherSaveErrorsAreShownAndTheWindowStillCloses) {
  std::ofstream(root + "datei") << "x";
  ModalAnswerer answers;
  auto form = Open();
  SavePath = root + "datei/";  // the save folder became a file meanwhile
  form->Close();
  EXPECT_FALSE(form->Visible());
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], "Datei " + SavePath + "Flimmerbox.ini kann nicht erstellt werden");
}

TEST_F(Placement, AWindowWithoutMaximizeButtonKeepsOnlyItsPosition) {
  TForm window({"probe", "", {0, 0, 200, 100}, {}, FormKind::FixedDialog});
  window.Show();
  QApplication::processEvents();
  SaveWindowPlacement(window)->Release();
  EXPECT_EQ(Ini().find("Hoehe"), std::string::npos);
  EXPECT_NE(Ini().find("[Fensterprobe]\r\nVonOben="), std::string::npos);
}

// Where the window system reports no frame (no window manager, a borderless one, the
// offscreen platform without frame margins): the tests run so in a ctest run of their own.
class WithoutFrame : public Placement {
 protected:
  void SetUp() override {
    Placement::SetUp();
    QWidget probe;
    probe.show();
    if (!WaitUntil([&] { return probe.windowHandle()->isExposed(); }) ||
        !probe.windowHandle()->frameMargins().isNull()) {
      GTEST_SKIP() << "the window system reports a frame here";
    }
  }
  static bool Fitted(Tmainform& form) { return !FormGeometry(form).Waiting(); }
  static std::string Text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
  }
};

TEST_F(WithoutFrame, AWindowMovedAndResizedByTheWindowSystemIsStoredWhereItIs) {
  const QRect moved(300, 200, 420, 310);
  {
    auto form = Open();
    ASSERT_TRUE(WaitUntil([&] { return Fitted(*form); }));
    EXPECT_EQ(FormWidget(*form)->geometry(), QRect(192, 107, 393, 343));  // no frame: all of it is client area
    FormWidget(*form)->windowHandle()->setGeometry(moved);
    ASSERT_TRUE(WaitUntil([&] { return FormWidget(*form)->geometry() == moved; }));
    EXPECT_EQ(FormGeometry(*form).Rect(), moved);
    form->Close();
  }
  EXPECT_NE(Ini().find("VonOben=200\r\nLinks=300\r\nHoehe=310\r\nBreite=420\r\n"), std::string::npos) << Ini();
  auto form = Open();
  ASSERT_TRUE(WaitUntil([&] { return Fitted(*form); }));
  EXPECT_EQ(FormWidget(*form)->geometry(), moved);
}

// A move before the fit decided anything: the fit must not take it back later.
TEST_F(WithoutFrame, AMoveBeforeTheFitStands) {
  const QRect moved(20, 30, 300, 200);
  auto form = Open();
  FormWidget(*form)->windowHandle()->setGeometry(moved);
  ASSERT_TRUE(WaitUntil([&] { return Fitted(*form); }));
  QTest::qWait(300);
  EXPECT_EQ(FormWidget(*form)->geometry(), moved);
  EXPECT_EQ(FormGeometry(*form).Rect(), moved);
}

// A message shown from the show handler holds the window back from the window system
// until it is answered; however long that takes, the window then gets the designed
// outer size, here all of it client area.
TEST_F(WithoutFrame, AMessageAtTheShowKeepsTheDesignedOuterSize) {
  fs::create_directory(SavePath + "Flimmerbox.ini");  // a folder where the file belongs cannot be read
  auto form = std::make_unique<Tmainform>();
  form->Timer1.SetEnabled(false);
  form->Timer2.SetEnabled(false);
  bool waitingWhenAnswered = false;
  int ticks = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    ++ticks;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Longer than the 200 looks of 50 ms a request waits on the screen for its frame: a
    // timer of the same interval in the same event loop ticks no faster than they come,
    // however busy the machine.
    if (box == nullptr || (FormGeometry(*form).Waiting() && ticks < 250)) return;
    waitingWhenAnswered = FormGeometry(*form).Waiting();
    box->accept();
  });
  answer.start(50);
  form->Show();
  EXPECT_TRUE(waitingWhenAnswered) << "the request was given up after " << ticks << " ticks of 50 ms";
  ASSERT_TRUE(WaitUntil([&] { return Fitted(*form); }));
  EXPECT_EQ(Text(FormWidget(*form)->geometry()), "192,107 393x343");
  EXPECT_EQ(Text(FormGeometry(*form).Rect()), "192,107 393x343");
}

// On a screen of 1024 x 768, without a title bar the window's own top rows stay on it.
TEST_F(WithoutFrame, AStoredPlaceBelowTheScreenOpensWithTheWindowsTopOnIt) {
  PutIni("[Fenstermainform]\r\nVonOben=900\r\nLinks=12\r\n");
  auto form = Open();
  ASSERT_TRUE(WaitUntil([&] { return Fitted(*form); }));
  EXPECT_EQ(FormWidget(*form)->geometry(), QRect(12, 768 - kAssumedTitleBar, 393, 343));
}

// Once the window is placed, where it is taken is the user's, also out of reach.
TEST_F(Placement, AfterTheFitAPlaceOutOfReachStands) {
  auto form = Open();
  ASSERT_TRUE(WaitUntil([&] { return !FormGeometry(*form).Waiting(); }));
  const QRect below(600, 790, 393, 343);
  const QMargins frame = FormGeometry(*form).Frame();
  FormWidget(*form)->windowHandle()->setGeometry(below.marginsRemoved(frame));
  ASSERT_TRUE(WaitUntil([&] { return FormGeometry(*form).Rect() == below; }));
  FormGeometry(*form).FixOuterSize(below.size());
  ASSERT_TRUE(WaitUntil([&] { return !FormGeometry(*form).Waiting(); }));
  EXPECT_EQ(FormGeometry(*form).Rect(), below);
}

// Two screens side by side, 1024 x 768 and 800 x 600 to its right: the tests run so in a
// ctest run of their own.
class TwoScreens : public Placement {
 protected:
  void SetUp() override {
    Placement::SetUp();
    if (ScreenAreas() != std::vector<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)}) {
      GTEST_SKIP() << "not the two screens here";
    }
  }
};

TEST_F(TwoScreens, AStoredPlaceOpensWithinReachOnTheNearestScreen) {
  ExpectOpenedAt({
      {"VonOben=200\r\nLinks=1300", {1300, 200, 393, 343}},
      {"VonOben=650\r\nLinks=1300", {1300, 577, 393, 343}},
      {"VonOben=650\r\nLinks=600", {600, 650, 393, 343}},
      {"Links=5000", {1431, 107, 393, 343}},
      {"Links=5000\r\nHoehe=725\r\nBreite=1002", {1024, 107, 800, 600}},
      {"Links=-5000\r\nHoehe=725\r\nBreite=1002", {0, 107, 1002, 725}},
  });
}

}  // namespace
