#include "controls/ButtonDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/Beep.h"
#include "platform/qt/WindowGeometry.h"
#include "tests/TestSupport.h"

namespace {

struct SeenButton {
  QString caption;
  QRect geometry;
  bool hasPicture;
};

// What the open dialog showed, read while it is open.
struct Seen {
  QString caption;
  QSize outer;
  QImage icon;
  QRect iconRect;
  QString text;
  QSize label;
  QPoint labelPos;
  std::vector<SeenButton> buttons;
};

std::vector<QPushButton*> ButtonsLeftToRight(QWidget* form) {
  auto buttons = form->findChildren<QPushButton*>();
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  return {buttons.begin(), buttons.end()};
}

// Opens the dialog; once it is showing, records what it shows and lets `answer` close it.
std::uint16_t ShowAndAnswer(const std::string& text, std::uint8_t kind, std::uint16_t flags, Seen& seen,
                            std::function<void(QDialog*)> answer) {
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen.caption = form->windowTitle();
    seen.outer = form->findChild<WindowGeometry*>()->Rect().size();
    seen.icon = form->findChild<QLabel*>("image")->pixmap().toImage();
    seen.iconRect = form->findChild<QLabel*>("image")->geometry();
    seen.text = form->findChild<QLabel*>("label")->text();
    seen.label = form->findChild<QLabel*>("label")->size();
    seen.labelPos = form->findChild<QLabel*>("label")->pos();
    for (QPushButton* b : ButtonsLeftToRight(form)) seen.buttons.push_back({b->text(), b->geometry(), !b->icon().isNull()});
    answer(form);
  });
  return ShowButtonDialog(text, kind, flags);
}

void PressButton(QDialog* form, int index) { QTest::mouseClick(ButtonsLeftToRight(form).at(index), Qt::LeftButton); }
void CloseBox(QDialog* form) { form->close(); }

TEST(ButtonDialog, LaysOutTheFlaggedButtonsCentredInTableOrder) {
  const struct {
    std::uint16_t flags;
    std::vector<QString> captions;
  } cases[] = {
      {0x04, {"&Ok"}},
      {0x01 | 0x04 | 0x02 | 0x80 | 0x40 | 0x20, {"&Ja", "&Ok", "&Nein", "A&lle", "&Ignorieren", "&Wiederholen"}},
      {0x104, {"&Ok"}},  // bits above the low byte are ignored
      {0x18, {"&Abbrechen", "A&bbrechen"}},
  };
  for (const auto& c : cases) {
    Seen seen;
    ShowAndAnswer("Kurz", 0, c.flags, seen, [](QDialog* f) { PressButton(f, 0); });
    const int n = static_cast<int>(c.captions.size());
    ASSERT_EQ(seen.buttons.size(), c.captions.size()) << c.flags;
    EXPECT_EQ(seen.outer.width(), n * 100 + 60) << c.flags;  // the short text is narrower
    for (int i = 0; i < n; ++i) {
      const SeenButton& b = seen.buttons[i];
      EXPECT_EQ(b.caption, c.captions[i]);
      EXPECT_EQ(b.geometry.left(), (seen.outer.width() - n * 100) / 2 + i * 100);
      EXPECT_EQ(b.geometry.width(), 90);
      EXPECT_EQ(b.geometry.height(), 25);
      EXPECT_EQ(b.geometry.top(), seen.outer.height() - 60);
    }
  }
}

// With a text wider than the button row, the row is centred in the text's width: the
// lefts are (outer width - n * 100) div 2 + i * 100, truncated when the difference is
// odd. Texts of growing length give both parities.
TEST(ButtonDialog, CentresTheButtonRowUnderALongText) {
  bool odd = false, even = false;
  // Letters of two widths, so that the free width is odd for some tails and even for others.
  for (const char* tail : {"", "x", "xi", "xix", "xixi", "xixix", "xixixi", "xixixix"}) {
    for (const auto& [flags, n] : {std::pair<std::uint16_t, int>{0x04, 1}, {0x01 | 0x02, 2}}) {
      Seen seen;
      const std::string text = std::string("Eine Zeile, breiter als zwei Kn\xF6pfe mit ihren Abst\xE4nden ") + tail;
      ShowAndAnswer(text, 0, flags, seen, [](QDialog* f) { PressButton(f, 0); });
      ASSERT_EQ(seen.buttons.size(), static_cast<std::size_t>(n));
      ASSERT_EQ(seen.outer.width(), seen.label.width() + 80);
      ASSERT_GT(seen.outer.width(), n * 100 + 60);
      const int free = seen.outer.width() - n * 100;
      (free % 2 ? odd : even) = true;
      for (int i = 0; i < n; ++i) EXPECT_EQ(seen.buttons[i].geometry.left(), free / 2 + i * 100) << tail << " " << i;
    }
  }
  EXPECT_TRUE(odd && even);  // both roundings were met
}

// The icon at (16, 10) in the size of its picture; the text at (60, 16).
TEST(ButtonDialog, PlacesTheIconAndTheText) {
  for (const std::string& text : {std::string("?"), std::string("eins\nzwei"), std::string()}) {
    Seen seen;
    ShowAndAnswer(text, 1, 0x04, seen, [](QDialog* f) { PressButton(f, 0); });
    EXPECT_EQ(seen.iconRect, QRect(QPoint(16, 10), seen.icon.deviceIndependentSize().toSize())) << text;
    EXPECT_EQ(seen.labelPos, QPoint(60, 16)) << text;
  }
}

TEST(ButtonDialog, SizeFollowsTheTextAndButtonCaptionsCarryPictures) {
  Seen oneLine, threeLines, empty;
  ShowAndAnswer("Die Datei /home/anna/.config/Flimmerbox.ini ist schreibgesch\xFCtzt. Nicht gespeichert.", 0, 0x04,
                oneLine, [](QDialog* f) { PressButton(f, 0); });
  ShowAndAnswer("eins\r\nzwei\rdrei", 0, 0x04, threeLines, [](QDialog* f) { PressButton(f, 0); });
  ShowAndAnswer("", 2, 0, empty, CloseBox);
  // The outer height is label top + label height + 80 in every case.
  for (const Seen* s : {&oneLine, &threeLines, &empty}) EXPECT_EQ(s->outer.height(), 16 + s->label.height() + 80);
  // A long line: the label is wider than the button row, the form is label + 80.
  EXPECT_GT(oneLine.label.width() + 80, 160);
  EXPECT_EQ(oneLine.outer.width(), oneLine.label.width() + 80);
  EXPECT_EQ(oneLine.text, QString::fromUtf8("Die Datei /home/anna/.config/Flimmerbox.ini ist schreibgeschützt. Nicht gespeichert."));
  // Every line break form gives its own line, so the form grows by two lines.
  EXPECT_EQ(threeLines.text, "eins\nzwei\ndrei");
  EXPECT_GE(threeLines.label.height(), 3 * oneLine.label.height() - 2);
  EXPECT_EQ(threeLines.buttons[0].geometry.top(), threeLines.outer.height() - 60);
  EXPECT_TRUE(threeLines.buttons[0].hasPicture);
  // No flags: no button, and the form is the label's width + 80.
  EXPECT_TRUE(empty.buttons.empty());
  EXPECT_EQ(empty.outer.width(), empty.label.width() + 80);
}

TEST(ButtonDialog, ReturnsTheResultOfThePressedButtonOrTwoForTheCloseBox) {
  const std::uint16_t all = 0x01 | 0x04 | 0x02 | 0x80 | 0x40 | 0x20;
  const std::uint16_t results[] = {6, 1, 7, 8, 5, 4};
  for (int i = 0; i < 6; ++i) {
    Seen seen;
    EXPECT_EQ(ShowAndAnswer("?", 3, all, seen, [i](QDialog* f) { PressButton(f, i); }), results[i]) << i;
  }
  Seen abort, cancel, closed, none;
  EXPECT_EQ(ShowAndAnswer("?", 3, 0x18, abort, [](QDialog* f) { PressButton(f, 0); }), 3);
  EXPECT_EQ(ShowAndAnswer("?", 3, 0x18, cancel, [](QDialog* f) { PressButton(f, 1); }), 2);
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, closed, CloseBox), 2);
  EXPECT_EQ(ShowAndAnswer("?", 0, 0, none, CloseBox), 2);
  // Escape is no cancel button: the dialog stays until the close box.
  Seen escape;
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, escape,
                          [](QDialog* f) {
                            QTest::keyClick(f, Qt::Key_Escape);
                            EXPECT_TRUE(f->isVisible());
                            f->close();
                          }),
            2);
}

// Return and Enter press the button that has the focus, as Space does; the first
// button has it when the dialog opens.
TEST(ButtonDialog, ReturnPressesTheFocusedButton) {
  const std::uint16_t yesOkNo = 0x01 | 0x04 | 0x02;
  const auto press = [](int tabs, Qt::Key key) {
    return [tabs, key](QDialog* f) {
      ASSERT_TRUE(WaitUntil([] { return QApplication::focusWidget() != nullptr; }));
      for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      if (f->isVisible()) f->close();  // not pressed: the close box gives 2
    };
  };
  Seen first, second, third, keypad;
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, first, press(0, Qt::Key_Return)), 6);
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, second, press(1, Qt::Key_Return)), 1);
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, third, press(2, Qt::Key_Return)), 7);
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, keypad, press(1, Qt::Key_Enter)), 1);
}

// Nothing but a button or the close box ends the dialog with a button's result; a
// dialog hidden under its own loop answers as the close box does, never 0.
TEST(ButtonDialog, ADialogEndedFromOutsideAnswersAsTheCloseBox) {
  Seen seen;
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, seen, [](QDialog* f) { f->hide(); }), 2);
}

TEST(ButtonDialog, ButtonPicturesFollowTheResultNumber) {
  Seen seen;
  ShowAndAnswer("?", 0, 0xFF, seen, [](QDialog* f) { PressButton(f, 0); });
  ASSERT_EQ(seen.buttons.size(), 8u);  // all eight flags show all eight buttons
  const bool pictured[] = {true, true, true, false, false, true, true, true};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen.buttons[i].hasPicture, pictured[i]) << i;
  EXPECT_EQ(seen.buttons[7].caption, "A&bbrechen");
}

TEST(ButtonDialog, KindSelectsCaptionIconAndSound) {
  const struct {
    std::uint8_t kind;
    QString caption;
    QStyle::StandardPixmap icon;
    std::vector<unsigned> beeps;
  } cases[] = {
      {0, "Warnung", QStyle::SP_MessageBoxWarning, {0x30}},
      {1, "Fehler", QStyle::SP_MessageBoxCritical, {0x10}},
      {2, "Information", QStyle::SP_MessageBoxInformation, {0x40}},
      {3, QString::fromUtf8("Bestätigen"), QStyle::SP_MessageBoxQuestion, {0x20}},
      {4, "Information", QStyle::SP_MessageBoxInformation, {}},
      {255, "Information", QStyle::SP_MessageBoxInformation, {}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned> beeps;
    SetBeepObserver([&beeps](unsigned type) { beeps.push_back(type); });
    Seen seen;
    ShowAndAnswer("?", c.kind, 0x04, seen, [](QDialog* f) { PressButton(f, 0); });
    SetBeepObserver({});
    EXPECT_EQ(seen.caption, c.caption) << int(c.kind);
    EXPECT_EQ(beeps, c.beeps) << int(c.kind);
    const QImage expected = QApplication::style()->standardIcon(c.icon).pixmap(32, 32).toImage();
    EXPECT_EQ(seen.icon.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32))
        << int(c.kind);
  }
}

// A display can have no screen for a moment (the last monitor unplugged, a compositor
// restarting). Qt shows no window then, but the dialog's placement must not fail on
// it: centred on no screen, the dialog keeps its place. Runs in a ctest run of its own.
TEST(WithoutScreen, CentringOnNoScreenKeepsThePlace) {
  if (QGuiApplication::primaryScreen() != nullptr) GTEST_SKIP() << "there is a screen here";
  QDialog dialog;
  auto* outer = new WindowGeometry(&dialog);
  outer->Place(QRect(7, 9, 200, 100));
  outer->FixOuterSize(QSize(300, 136));
  outer->Centre();
  EXPECT_EQ(outer->Rect(), QRect(7, 9, 300, 136));
  EXPECT_EQ(dialog.size(), QSize(292, 109));
}

}  // namespace
