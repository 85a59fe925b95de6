#pragma once
// A 12 x 9 paint box at (5, 7) in a 40 x 30 form, shown, whose drawing fills the
// whole picture with `colour`, or only pixel (1, 1) when it is told to draw changes,
// and notes how it was asked (`calls`) and whether the canvas drew into pixels not its
// own (`attached`). The box is the layer's (paintBox); `box` and `window` are the Qt
// widgets the widgetset made for it and its form, to look at from Qt's side.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/Form.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/QtWidgetset.h"

class BoxInWindow : public testing::Test {
 protected:
  static inline const FormValues kWindow{"window", "", {0, 0, 40, 30}, {"MS Sans Serif", 11}, FormKind::MainWindow};
  static constexpr PaintBoxValues kBox{"box", {5, 7, 12, 9}, false};

  void SetUp() override {
    paintBox.SetPainter(&canvas, [this](bool whole) {
      calls.push_back(whole);
      attached.push_back(canvas.Attached());
      canvas.SetBrushColor(colour);
      if (whole) {
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
      } else {
        canvas.FillRect(1, 1, 2, 2);
      }
    });
    canvas.SetSize(12, 9);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
  }
  TForm form{kWindow};
  QWidget& window = *FormWidget(form);
  TPaintBox paintBox{form, kBox};
  QtPaintBox* box = PaintBoxWidget(paintBox);
  Canvas canvas;
  Color colour = 0x0000FF;
  std::vector<bool> calls, attached;
};
