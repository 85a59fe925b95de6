#include "illusion/endeform_.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <string>
#include <vector>

#include "MakerSettings.h"
#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/SystemColors.h"
#include "platform/qt/ButtonGlyph.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "platform/qt/WindowGeometry.h"
#include "tests/TestSupport.h"

namespace {

const std::string kWeek = "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.";

// A closing dialog whose online button only records what it would open, on Qt's
// offscreen platform through the layer: what needs real windows, keys and pixels. The
// dialog's logic is tested on the stand-in widgetset (EndeformLogicTest.cpp).
struct Dialog {
  Dialog() {
    form.OpenTarget = [this](const std::string& target) { opened.push_back(target); };
  }
  // Shows the dialog modally; once it is on the screen and its focus is settled, runs
  // `act`, which must end it (or the test fails after five seconds). Returns the result.
  int ShowAndAct(const std::function<void(Tendeform&)>& act) {
    QTimer::singleShot(0, window, [this, act] {
      if (!WaitUntil([this] { return form.Visible() && QApplication::focusWidget() != nullptr; })) {
        ADD_FAILURE() << "the dialog did not show with a focus";
      }
      // Whatever the step leaves open is closed, so that a failing test cannot hang.
      QTimer::singleShot(5000, window, [this] { form.EndModal(-1); });
      act(form);
    });
    return form.ShowModal();
  }
  QPushButton* Ok() { return ButtonWidget(form.Okbutton1); }
  QPushButton* Online() { return ButtonWidget(form.onlinebtn); }
  Tendeform form;
  QWidget* window = FormWidget(form);
  std::vector<std::string> opened;
};

// A key pressed in the widget that has the focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) {
    ADD_FAILURE() << "no widget has the focus for key " << key;
    return;
  }
  QTest::keyClick(focused, key, modifiers);
}

TEST(Endeform, FormDescriptionGivesCaptionSizeFrameAndColour) {
  Dialog d;
  const QWidget& form = *d.window;
  EXPECT_EQ(FromQt(form.windowTitle()), "Vielen Dank f\xFCr Ihre Interesse");
  EXPECT_EQ(form.size(), QSize(256, 67));
  EXPECT_EQ(form.minimumSize(), QSize(256, 67));
  EXPECT_EQ(form.maximumSize(), QSize(256, 67));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(form.isVisible());  // created hidden
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(form.palette().color(QPalette::Window), ResolveColor(kButtonFaceColor));
}

// The label's left edge stays at 5 (Right 249 on the designed width 244), and it takes
// the size of its text in its own 13-pixel font: within the dialog.
TEST(Endeform, LabelThanksInItsOwnFontFromTheLeftEdge) {
  Dialog d;
  const TMyLabel& label = d.form.MyLabel1;
  EXPECT_EQ(label.Caption(), kWeek);
  EXPECT_TRUE(label.Autosize());
  EXPECT_TRUE(label.Schatten());
  EXPECT_EQ(label.Font().pixels, 13);
  TMyLabel alone(d.form, {"alone", {0, 0, 50, 20}, {"MS Sans Serif", 13}, std::nullopt, kWeek.c_str(), true});
  EXPECT_EQ(label.Bounds(), (Rect{5, 5, alone.Width(), alone.Height()}));
  EXPECT_LE(label.Right(), d.window->width()) << "the thanks run past the dialog's edge";
}

TEST(Endeform, ButtonsArePlacedCaptionedAndPictured) {
  Dialog d;
  const QPushButton& ok = *d.Ok();
  EXPECT_EQ(d.form.Okbutton1.ModalResult(), TOkbutton::kModalResult);
  EXPECT_EQ(ok.geometry(), QRect(151, 31, 75, 30));
  EXPECT_EQ(ok.text(), "&Ende");
  EXPECT_EQ(ok.font().pixelSize(), 13);
  EXPECT_EQ(ok.cursor().shape(), Qt::PointingHandCursor);

  const QPushButton& online = *d.Online();
  EXPECT_EQ(online.geometry(), QRect(8, 31, 113, 30));
  EXPECT_EQ(FromQt(online.text()), MakerWebAddress());
  EXPECT_EQ(FromQt(online.toolTip()), "Bestellung im Internet durchf\xFChren");
  EXPECT_EQ(online.font().pixelSize(), 13);
  EXPECT_EQ(online.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(online.iconSize(), QSize(15, 18));
  // The picture's background, the colour of its bottom-left pixel, is transparent.
  const QImage picture = online.icon().pixmap(QSize(15, 18)).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(15, 18));
  EXPECT_EQ(qAlpha(picture.pixel(0, 17)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(7, 9)), 255);
}

// The online button's picture and caption, as it shows them: what differs from the
// same button without either.
struct ButtonInk {
  explicit ButtonInk(QPushButton& button) {
    shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString text = button.text();
    const QIcon icon = button.icon();
    button.setText({});
    button.setIcon(QIcon());
    blank = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    button.setText(text);
    button.setIcon(icon);
    // The face: the columns of the middle row in the colour of its centre, inside the frame.
    const int row = blank.height() / 2;
    const QRgb face = blank.pixel(blank.width() / 2, row);
    faceLeft = 0;
    while (faceLeft < blank.width() && blank.pixel(faceLeft, row) != face) ++faceLeft;
    faceRight = blank.width() - 1;
    while (faceRight >= 0 && blank.pixel(faceRight, row) != face) --faceRight;
  }
  bool Ink(int x, int y) const { return shot.pixel(x, y) != blank.pixel(x, y); }
  // Where every opaque pixel of the picture shows exactly; empty when it shows nowhere whole.
  QRect Find(const QImage& picture) const {
    for (int top = 0; top + picture.height() <= shot.height(); ++top) {
      for (int left = 0; left + picture.width() <= shot.width(); ++left) {
        bool whole = true;
        for (int y = 0; whole && y < picture.height(); ++y) {
          for (int x = 0; whole && x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            whole = qAlpha(p) == 0 || (shot.pixel(left + x, top + y) & 0xFFFFFF) == (p & 0xFFFFFF);
          }
        }
        if (whole) return {left, top, picture.width(), picture.height()};
      }
    }
    return {};
  }
  // The ink outside `apart`, cut to its bounding box.
  QImage InkBeside(const QRect& apart) const { return Cropped(shot.size(), [&](int x, int y) {
    return !apart.contains(x, y) && Ink(x, y);
  }); }
  static QImage Cropped(QSize size, const std::function<bool(int, int)>& ink) {
    QRect box;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (ink(x, y)) box |= QRect(x, y, 1, 1);
    QImage mask(box.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x) mask.setPixel(x, y, ink(box.left() + x, box.top() + y) ? 1 : 0);
    return mask;
  }
  QImage shot, blank;
  int faceLeft = 0, faceRight = 0;
};

QFont Tight(QFont font) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
  return font;
}

// The ink of a text drawn alone in that font, cut to its bounding box.
QImage TextInk(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(10, 2 + metrics.ascent(), text);
  painter.end();
  return ButtonInk::Cropped(image.size(), [&](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); });
}

// The caption the ink shows: the text or a start of it with an ellipsis, in the
// button's font at its own spacing or a pixel tighter per letter; empty for none.
QString CaptionShown(const QImage& ink, const QPushButton& button, const QString& text) {
  const QFont tight = Tight(button.font());
  for (qsizetype length = text.size(); length > 0; --length) {
    const QString candidate = length == text.size() ? text : text.left(length) + QChar(0x2026);
    for (const QFont& font : {button.font(), tight}) {
      if (TextInk(font, candidate) == ink) return candidate;
    }
  }
  return {};
}

// The default address with a few narrow letters added, a pixel tighter per letter
// exactly `width` pixels wide.
QString AddressOfWidth(const QFont& font, int width) {
  const QString base = ToQt(MakerWebAddress());
  const QFontMetrics metrics(Tight(font));
  const QString letters = "il.";
  QStringList tails = {""};
  for (int round = 0; round < 4; ++round) {
    for (const QString& tail : QStringList(tails)) {
      for (const QChar letter : letters) tails << tail + letter;
    }
  }
  for (const QString& tail : tails) {
    if (metrics.horizontalAdvance(base + tail) == width) return base + tail;
  }
  return {};
}

// The online button shows its whole picture and, beside it, its whole caption, inside
// its face in the 13-pixel font, two pixels apart: the default address and a short one
// in full and centred, long ones shortened with an ellipsis after a whole letter. A
// caption that fills the room beside the picture exactly is still whole; one a pixel
// wider is shortened. The long ones start at different letters, so that their
// shortened captions end at different distances from the face's edge.
TEST(Endeform, TheOnlineButtonShowsItsWholePictureAndCaptionInsideItsFace) {
  const QString defaultAddress = ToQt(MakerWebAddress());
  QStringList whole = {defaultAddress, "example.org"};
  QStringList shortened;
  const QString longAddress = "www.flimmerbox-beispiel-seite.example.org";
  for (int start = 0; start < 10; ++start) shortened << longAddress.mid(start);
  {
    Dialog d;
    const ButtonInk ink(*d.Online());
    const int room = ink.faceRight - ink.faceLeft + 1 - 15 - 2;
    const QString filling = AddressOfWidth(d.Online()->font(), room);
    const QString tooWide = AddressOfWidth(d.Online()->font(), room + 1);
    ASSERT_FALSE(filling.isEmpty() || tooWide.isEmpty()) << "no address of " << room << " pixels";
    whole << filling;
    shortened << tooWide;
  }
  const QImage globe = ButtonGlyph(":/ONLINEBTN.bmp").toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(globe.size(), QSize(15, 18));
  for (const QString& address : whole + shortened) {
    const std::string name = address.toStdString();
    Dialog d;
    QPushButton& online = *d.Online();
    online.setText(address);
    ASSERT_EQ(online.font().pixelSize(), 13);
    const ButtonInk ink(online);
    ASSERT_GT(ink.faceLeft, 0);
    ASSERT_LT(ink.faceRight, online.width() - 1);
    // Nothing drawn on the outer columns, the frame's.
    int inkRight = 0;
    for (int y = 0; y < online.height(); ++y) {
      for (int x = 0; x < online.width(); ++x) {
        if (ink.Ink(x, y)) inkRight = std::max(inkRight, x);
        if (x >= ink.faceLeft && x <= ink.faceRight) continue;
        EXPECT_FALSE(ink.Ink(x, y)) << name << " at " << x << "," << y;
      }
    }
    const QRect picture = ink.Find(globe);
    ASSERT_FALSE(picture.isEmpty()) << name << ": the picture is not whole";
    EXPECT_GE(picture.left(), ink.faceLeft) << name;
    const QString shown = CaptionShown(ink.InkBeside(picture), online, address);
    if (whole.contains(address)) {
      EXPECT_EQ(shown, address) << name << ": not shown whole";
      // Centred: the margins left and right differ by a letter's side bearing at most.
      EXPECT_LE(std::abs((picture.left() - ink.faceLeft) - (ink.faceRight - inkRight)), 2) << name;
    } else {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && shown.size() > 10) << name << " shown as " << shown.toStdString();
    }
  }
}

TEST(Endeform, TheOnlineButtonsHintIsKeptButNotShown) {
  Dialog d;
  d.form.Show();
  QPushButton& online = *d.Online();
  const auto hover = [&online] {
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), online.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&online, &help);
    return QToolTip::isVisible();
  };
  EXPECT_FALSE(hover());
  d.form.onlinebtn.ShowHints(true);  // the same hover shows it once hints are on
  EXPECT_TRUE(hover());
  QToolTip::hideText();
  d.form.Hide();
}

TEST(Endeform, ShowingCentresTheDialogEachTime) {
  Dialog d;
  const auto centred = [](Tendeform& form) {
    const QRect area = *ScreenArea();
    const QRect outer = FormGeometry(form).Rect();
    return outer.left() == area.left() + (area.width() - outer.width()) / 2 &&
           outer.top() == area.top() + (area.height() - outer.height()) / 2;
  };
  bool first = false, movedAway = false, second = false;
  d.ShowAndAct([&](Tendeform& form) {
    first = centred(form);
    form.Place({10, 10, 50, 50});  // moved away; the size stays fixed
    QApplication::processEvents();
    movedAway = !centred(form);
    ButtonWidget(form.Okbutton1)->click();
  });
  EXPECT_TRUE(movedAway);
  d.ShowAndAct([&](Tendeform& form) {
    second = centred(form);
    ButtonWidget(form.Okbutton1)->click();
  });
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  const WindowGeometry& outer = FormGeometry(d.form);
  EXPECT_EQ(outer.Rect().size() - d.window->size(),
            QSize(outer.Frame().left() + outer.Frame().right(), outer.Frame().top() + outer.Frame().bottom()));
}

// Okbutton1 has the focus when the dialog opens: Return or Enter right away press it.
TEST(Endeform, ReturnOrEnterRightAfterShowingEndsThroughOkbutton1) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    Dialog d;
    QSignalSpy ends(d.Ok(), &QPushButton::clicked);
    const int result = d.ShowAndAct([key](Tendeform& form) {
      EXPECT_EQ(QApplication::focusWidget(), ButtonWidget(form.Okbutton1));
      Type(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    EXPECT_EQ(result, TOkbutton::kModalResult) << key;
    EXPECT_EQ(ends.count(), 1) << key;
    EXPECT_TRUE(d.opened.empty()) << key;
    EXPECT_FALSE(d.form.Visible());
  }
}

TEST(Endeform, AltEEndsTheDialog) {
  Dialog d;
  QSignalSpy ends(d.Ok(), &QPushButton::clicked);
  EXPECT_EQ(d.ShowAndAct([](Tendeform&) { Type(Qt::Key_E, Qt::AltModifier); }), TOkbutton::kModalResult);
  EXPECT_EQ(ends.count(), 1);
}

// No button is the cancel button: Escape leaves the dialog open, and only Okbutton1 or
// the close box end it.
TEST(Endeform, EscapeLeavesItOpenTheCloseBoxEndsIt) {
  Dialog d;
  bool openAfterEscape = false;
  const int result = d.ShowAndAct([&](Tendeform& form) {
    Type(Qt::Key_Escape);
    QTest::keyClick(FormWidget(form), Qt::Key_Escape);
    QTest::qWait(50);
    openAfterEscape = form.Visible();
    form.Close();
  });
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(result, kModalCancel);
  EXPECT_FALSE(d.form.Visible());
}

// The online button opens the product page, with the mouse or the keyboard, as often
// as it is pressed, and the dialog stays open until Okbutton1 ends it.
TEST(Endeform, OnlineButtonOpensTheProductPageAndTheDialogStays) {
  Dialog d;
  bool open = false;
  const int result = d.ShowAndAct([&](Tendeform& form) {
    QTest::mouseClick(ButtonWidget(form.onlinebtn), Qt::LeftButton);
    QTest::mouseClick(ButtonWidget(form.onlinebtn), Qt::LeftButton);
    Type(Qt::Key_Space);  // the click gave the online button the focus
    QTest::qWait(50);
    open = form.Visible();
    QTest::mouseClick(ButtonWidget(form.Okbutton1), Qt::LeftButton);
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(result, TOkbutton::kModalResult);
  EXPECT_EQ(d.opened, std::vector<std::string>(3, ProductPageUrl()));
}

// Tab moves the focus from Okbutton1 to the online button; Return then opens the page.
TEST(Endeform, TabOrderLeadsFromOkbutton1ToTheOnlineButton) {
  Dialog d;
  QWidget* second = nullptr;
  d.ShowAndAct([&](Tendeform& form) {
    Type(Qt::Key_Tab);
    second = QApplication::focusWidget();
    Type(Qt::Key_Return);
    QTest::qWait(50);
    if (form.Visible()) ButtonWidget(form.Okbutton1)->click();
  });
  EXPECT_EQ(second, d.Online());
  EXPECT_EQ(d.opened, std::vector<std::string>{ProductPageUrl()});
}

// The test helper that answers modal dialogs answers this one as Return does. (The
// thanks it shows are drawn by a windowless label, no Qt widget's text: the exit flow's
// test on the stand-in widgetset checks them.)
TEST(Endeform, ModalAnswererEndsItThroughOkbutton1) {
  Dialog d;
  ModalAnswerer answers;
  EXPECT_EQ(d.form.ShowModal(), TOkbutton::kModalResult);
  EXPECT_EQ(answers.captions, std::vector<std::string>{"Vielen Dank f\xFCr Ihre Interesse"});
  EXPECT_TRUE(d.opened.empty());
}

}  // namespace
