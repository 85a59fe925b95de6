// The label's pixels through the Qt widgetset, on Qt's offscreen platform: what it
// draws with real fonts, compared with the same text drawn on a canvas by the rules.
#include "controls/MyLabel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <vector>

#include "controls/MarkupText.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtWidgetset.h"
#include "tests/canvas/CanvasPicture.h"

namespace {

const std::string kWeek = "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.";
const QColor kFormColour(0xA0, 0xC0, 0xE0);
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kYellow = 0xFFFFFF00;

QRgb Light() { return Opaque(QGuiApplication::palette().color(QPalette::Active, QPalette::Light)); }
QRgb Dark() { return Opaque(QGuiApplication::palette().color(QPalette::Active, QPalette::Dark)); }

FormValues FormIn(int pixels) {
  return {"labelform", "", {0, 0, 400, 300}, {"MS Sans Serif", pixels}, FormKind::FixedDialog, ColorValue(kFormColour)};
}

// A hidden form in a colour of its own with one label on it, in black; the label's
// font is the form's unless given.
struct Form {
  explicit Form(int pixels, int labelPixels = 0)
      : form(FormIn(pixels)),
        label(form, {.name = "MyLabel1", .font = {"MS Sans Serif", labelPixels > 0 ? labelPixels : pixels}}) {
    label.setFontColor(0x000000);
  }
  TForm form;
  TMyLabel label;
};

// The label's own widget on its form.
QWidget& WidgetOf(TMyLabel& label, TForm& form) {
  auto* widget = FormWidget(form)->findChild<QWidget*>(QString::fromStdString(label.Name()));
  EXPECT_NE(widget, nullptr);
  return *widget;
}

QSize SizeOf(const TMyLabel& label) { return {label.Width(), label.Height()}; }

// What the label paints, on a magenta picture its size.
QImage Rendered(Form& f) {
  QWidget& widget = WidgetOf(f.label, f.form);
  EXPECT_EQ(widget.geometry(), QRect(f.label.Left(), f.label.Top(), f.label.Width(), f.label.Height()));
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(kPictureBackground);
  widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

// A canvas with the label's font in black, its text cells filled with the form colour.
PaintCanvas& Prepare(PaintCanvas& canvas, const TMyLabel& label) {
  canvas.SetFont(CanvasFont{label.Font().name, -label.Font().pixels, 0x000000, 0});
  canvas.SetBrushColor(ColorValue(kFormColour));
  return canvas;
}

int Width(const TMyLabel& label, const std::string& text, unsigned style = 0) {
  QtPaintCanvas canvas;
  Prepare(canvas, label).SetFontStyle(style);
  return canvas.TextWidth(text);
}

int Height(const TMyLabel& label) {
  QtPaintCanvas canvas;
  return Prepare(canvas, label).TextHeight("A");
}

// The pixels of the text's characters when its line starts at (0, 0).
PixelSet Characters(const TMyLabel& label, const std::string& text, QSize size) {
  CanvasPicture picture(size.width(), size.height());
  Prepare(picture.Canvas(), label).SetBrush(BrushStyle::Clear);
  picture.Canvas().TextOut(0, 2, text);
  return PixelsOf(picture.Image(), kBlack);
}

struct Pass {
  QRgb colour;
  int offset;
};

// The text cells of the first pass in the form colour, then each pass's characters.
QImage PassesPicture(const TMyLabel& label, const std::string& text, const std::vector<Pass>& passes) {
  QImage image(SizeOf(label), QImage::Format_RGB32);
  image.fill(kPictureBackground);
  const int d = passes.front().offset;
  QPainter(&image).fillRect(QRect(d, d + 2, Width(label, text), Height(label)), kFormColour);
  for (const Pass& pass : passes) {
    for (const auto& [x, y] : Characters(label, text, SizeOf(label))) {
      if (image.rect().contains(x + pass.offset, y + pass.offset)) image.setPixel(x + pass.offset, y + pass.offset, pass.colour);
    }
  }
  return image;
}

TEST(TMyLabel, NewLabelShowsItsClassNameAtFiftyByTwenty) {
  Form f(13);
  EXPECT_EQ(f.label.Caption(), "TMyLabel");
  EXPECT_EQ(SizeOf(f.label), QSize(50, 20));
  EXPECT_FALSE(f.label.Autosize());
  EXPECT_FALSE(f.label.Schatten());
  EXPECT_EQ(WidgetOf(f.label, f.form).cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(WidgetOf(f.label, f.form).autoFillBackground());
  // Its first paint with Autosize on fits it to the text.
  f.label.setAutosize(true);
  Rendered(f);
  EXPECT_EQ(SizeOf(f.label), QSize(std::max(20, Width(f.label, "TMyLabel")) + 2, Height(f.label) + 2));
  f.label.setCaption("");
  EXPECT_EQ(SizeOf(f.label), QSize(22, Height(f.label) + 2));
}

TEST(TMyLabel, PassesPerState) {
  const QRgb black = kBlack;
  const struct {
    const char* name;
    int pixels;
    bool enabled;
    bool schatten;
    std::vector<Pass> passes;
  } cases[] = {
      {"plain", 13, true, false, {{black, 0}}},
      {"raised", 13, true, true, {{Light(), 1}, {black, 0}}},
      {"raised, 16 pixels", 16, true, true, {{Light(), 1}, {black, 0}}},
      {"raised, 17 pixels", 17, true, true, {{Light(), -1}, {Light(), 1}, {black, 0}}},
      {"engraved", 13, false, false, {{Light(), 1}, {Dark(), 0}}},
      {"engraved, raised, 17 pixels", 17, false, true, {{Light(), 1}, {Dark(), 0}}},
  };
  for (const auto& c : cases) {
    Form f(c.pixels);
    f.label.setEnabled(c.enabled);
    f.label.setSchatten(c.schatten);
    f.label.setAutosize(true);
    f.label.setCaption(kWeek);
    EXPECT_EQ(SizeOf(f.label), QSize(Width(f.label, kWeek) + 2, Height(f.label) + 2)) << c.name;
    EXPECT_EQ(PictureDifference(Rendered(f), PassesPicture(f.label, kWeek, c.passes)), "") << c.name;
  }
}

TEST(TMyLabel, StylesAndColoursCarryOverFromPassToPass) {
  Form f(13);
  f.label.setSchatten(true);
  f.label.setAutosize(true);
  // The light pass ends bold, so the text pass draws "a " bold too.
  f.label.setCaption("a \xB0(colfett b");
  ASSERT_GT(Width(f.label, "a ", kBold), Width(f.label, "a "));
  EXPECT_EQ(f.label.Width(), Width(f.label, "a ", kBold) + 2 + Width(f.label, "b", kBold) + 2);
  // A colour command colours the rest of the light pass as well.
  f.label.setCaption("a \xB0(colrot b");
  const QImage image = Rendered(f);
  const int b = 1 + Width(f.label, "a ") + 2;  // where the light copy of b starts
  int light = 0, red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = b; x < image.width(); ++x) {
      light += image.pixel(x, y) == Light();
      red += image.pixel(x, y) == 0xFFFF0000;
    }
  }
  EXPECT_EQ(light, 0);
  EXPECT_GT(red, 5);
}

TEST(TMyLabel, WithoutAutosizeMeasuringAWordAppliesItsStyleBeforeItIsDrawn) {
  Form f(13);
  f.label.Resize({200, 30});
  f.label.setCaption("ab\xB0(colfett");
  CanvasPicture expected(200, 30);
  Prepare(expected.Canvas(), f.label).SetFontStyle(kBold);
  expected.Canvas().TextOut(0, 2, "ab");
  EXPECT_EQ(PictureDifference(Rendered(f), expected.Image()), "");
}

// The words of a caption drawn where the line layout puts them: each with its blank,
// text tops 2 pixels below the line, the cells in the form colour.
struct Placed {
  std::string text;
  int x;
  int y;
};

QImage LinesPicture(const TMyLabel& label, const std::vector<Placed>& words) {
  CanvasPicture picture(label.Width(), label.Height());
  Prepare(picture.Canvas(), label);
  for (const Placed& w : words) picture.Canvas().TextOut(w.x, w.y + 2, w.text);
  return picture.Image();
}

TEST(TMyLabel, AutosizeBreaksLinesOnlyAtCarriageReturns) {
  Form f(13);
  f.label.setAutosize(true);
  f.label.setCaption("eins\r\nzwei drei\rvier");
  const int h = Height(f.label);
  const int widest = std::max({Width(f.label, "eins"), Width(f.label, "zwei ") + Width(f.label, "drei"),
                               Width(f.label, "vier")});
  EXPECT_EQ(SizeOf(f.label), QSize(widest + 2, 3 * h + 2));
  // An empty line between two line breaks is 8 pixels high.
  f.label.setCaption("eins\r\n\r\nzwei drei");
  EXPECT_EQ(f.label.Height(), h + 8 + h + 2);
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, {{"eins", 0, 0},
                                                                           {"zwei ", 0, h + 8},
                                                                           {"drei", Width(f.label, "zwei "), h + 8}})),
            "");
}

TEST(TMyLabel, WrapsAtBlanksToItsWidth) {
  Form f(13);
  f.label.Resize({100, 80});
  const std::vector<std::string> words = {"eins", "zwei", "drei", "vier", "f\xFCnf", "sechs", "sieben", "acht"};
  std::string caption;
  for (const std::string& w : words) caption += (caption.empty() ? "" : " ") + w;
  f.label.setCaption(caption);
  // A word goes to the next line when its right end would pass 100.
  std::vector<Placed> placed;
  int x = 0, y = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (x + std::max(10, Width(f.label, words[i])) > 100) x = 0, y += Height(f.label);
    const std::string drawn = words[i] + (i + 1 < words.size() ? " " : "");
    placed.push_back({drawn, x, y});
    x += std::max(10, Width(f.label, drawn));
  }
  ASSERT_GE(y, 2 * Height(f.label));  // three lines at least, or the case shows little
  EXPECT_EQ(SizeOf(f.label), QSize(100, 80));
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, placed)), "");
}

TEST(TMyLabel, ALeadingBlankAdvancesByOneBlank) {
  Form f(13);
  f.label.Resize({200, 30});
  f.label.setCaption("  eins  zwei");
  const int blank = Width(f.label, " ");
  const int zwei = 2 * blank + Width(f.label, "eins ") + blank;
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, {{"eins ", 2 * blank, 0}, {"zwei", zwei, 0}})), "");
}

TEST(TMyLabel, CarriageReturnsWithOrWithoutLineFeedStartNewLines) {
  Form f(13);
  f.label.Resize({100, 80});
  f.label.setCaption("eins\rzwei\r\ndrei");
  const int h = Height(f.label);
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, {{"eins", 0, 0}, {"zwei", 0, h}, {"drei", 0, 2 * h}})),
            "");
}

TEST(TMyLabel, AnOverWideWordFollowsAnEightPixelEmptyLine) {
  const std::string word = "Donaudampfschifffahrtsgesellschaftskapit\xE4n";
  Form f(13);
  f.label.Resize({100, 60});
  ASSERT_GT(Width(f.label, word), 100);
  f.label.setCaption(word);
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, {{word, 0, 8}})), "");
  f.label.setCaption("kurz " + word);
  EXPECT_EQ(PictureDifference(Rendered(f), LinesPicture(f.label, {{"kurz ", 0, 0}, {word, 0, Height(f.label)}})),
            "");
  // Sizing itself, the label never wraps.
  f.label.setAutosize(true);
  f.label.setCaption(word);
  EXPECT_EQ(SizeOf(f.label), QSize(Width(f.label, word) + 2, Height(f.label) + 2));
}

TEST(TMyLabel, ClickMarkerIsASmallYellowSquareAtTheRight) {
  const struct {
    std::string caption;
    bool schatten;
    bool filled;
  } cases[] = {
      {"Klick", false, true},
      {"i", false, true},  // narrower than 20: R is 20
      {"Klick", true, false},
      {"\xB0.x", false, false},  // the dot leaves the brush clear
  };
  for (const auto& c : cases) {
    Form f(13);
    f.label.setAutosize(true);
    f.label.setSchatten(c.schatten);
    f.label.setOnClick([] {});
    f.label.setCaption(c.caption);
    QtPaintCanvas canvas;
    const int r = std::max(20, MarkupTextWidth(Prepare(canvas, f.label), c.caption));
    EXPECT_EQ(f.label.Width(), r + 3) << c.caption;
    EXPECT_EQ(WidgetOf(f.label, f.form).cursor().shape(), Qt::PointingHandCursor);
    PixelSet square = Box(r - 2, 3, r + 1, 6);
    if (!c.filled) square.erase({r - 1, 4});
    const PixelSet yellow = PixelsOf(Rendered(f), kYellow);
    EXPECT_EQ(yellow, square) << c.caption;
  }
}

TEST(TMyLabel, NoClickMarkerWithoutAHandlerOrOnACheckBox) {
  Form f(13);
  f.label.setAutosize(true);
  f.label.setCaption("Klick");
  EXPECT_EQ(f.label.Width(), Width(f.label, "Klick") + 2);
  EXPECT_TRUE(PixelsOf(Rendered(f), kYellow).empty());
  EXPECT_EQ(WidgetOf(f.label, f.form).cursor().shape(), Qt::ArrowCursor);
  // The caption of a check box: its box already says it can be clicked.
  Form box{13};
  TMyLabel onBox(box.form, {.name = "CheckBoxLabel", .font = {"MS Sans Serif", 13}, .choiceCaption = true});
  onBox.setAutosize(true);
  onBox.setOnClick([] {});
  onBox.setCaption("Klick");
  EXPECT_EQ(onBox.Width(), Width(onBox, "Klick") + 2);
  QWidget& widget = WidgetOf(onBox, box.form);
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(kPictureBackground);
  widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  EXPECT_TRUE(PixelsOf(image, kYellow).empty());
}

TEST(TMyLabel, AClickCallsTheHandler) {
  Form f(13);
  int clicks = 0;
  f.label.setOnClick([&clicks] { ++clicks; });
  QWidget* widget = &WidgetOf(f.label, f.form);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks, 1);
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(80, 3));  // let go outside
  QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks, 1);
}

TEST(TMyLabel, RightMovesTheLabelAndBottomFollows) {
  Form f(13);
  f.label.Move({0, 7});
  f.label.Resize({244, 18});
  f.label.setRight(249);
  EXPECT_EQ(WidgetOf(f.label, f.form).geometry(), QRect(5, 7, 244, 18));
  EXPECT_EQ(f.label.Right(), 249);
  EXPECT_EQ(f.label.Bottom(), 25);
  f.label.setRight(300);
  EXPECT_EQ(WidgetOf(f.label, f.form).x(), 56);
  EXPECT_EQ(f.label.Bottom(), 25);
}

TEST(TMyLabel, WritingTheCaptionSizesItAtOnceAsThePaintWill) {
  const struct {
    std::string caption;
    bool schatten;
    bool enabled;
    int pixels;
  } cases[] = {
      {kWeek, true, true, 13},
      {"a \xB0(colfett b\r\nc \xB0(colkursiv d", true, true, 17},
      {"x\xB0^2 + y\xB0,1 = \xB0.z", false, false, 13},
  };
  for (const auto& c : cases) {
    Form f(c.pixels);
    f.label.setSchatten(c.schatten);
    f.label.setEnabled(c.enabled);
    f.label.setAutosize(true);
    f.label.setCaption(c.caption);  // the form is hidden and no event runs
    const QSize laidOut = SizeOf(f.label);
    EXPECT_NE(laidOut, QSize(50, 20));
    Rendered(f);
    EXPECT_EQ(SizeOf(f.label), laidOut) << c.caption;
  }
  // Hidden itself, the label keeps its size.
  Form hidden(13);
  hidden.label.setAutosize(true);
  hidden.label.setVisible(false);
  hidden.label.setCaption(kWeek);
  EXPECT_EQ(SizeOf(hidden.label), QSize(50, 20));
}

// A label of a font other than its form's takes its own.
TEST(TMyLabel, ItUsesItsOwnFont) {
  Form f(11, 17);
  f.label.setAutosize(true);
  f.label.setCaption(kWeek);
  EXPECT_EQ(f.label.Font(), (FontSpec{"MS Sans Serif", 17}));
  EXPECT_EQ(SizeOf(f.label), QSize(Width(f.label, kWeek) + 2, Height(f.label) + 2));
  EXPECT_GT(Height(f.label), 17);
}

// A form's description of a label: Right 249 on the designed 244 puts the left edge at
// 5; the caption then sizes it.
TEST(TMyLabel, FormsDescribeItByItsValues) {
  TForm form(FormIn(11));
  TMyLabel label(form, {.name = "MyLabel1", .bounds = {5, 5, 244, 18}, .font = {"MS Sans Serif", 13}, .right = 249,
                        .caption = kWeek.c_str(), .autosize = true, .schatten = true});
  EXPECT_EQ(label.Caption(), kWeek);
  EXPECT_TRUE(label.Autosize());
  EXPECT_TRUE(label.Schatten());
  EXPECT_EQ(WidgetOf(label, form).geometry(), QRect(5, 5, Width(label, kWeek) + 2, Height(label) + 2));
}

}  // namespace
