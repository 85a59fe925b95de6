#pragma once
// A 12 x 9 paint box at (5, 7) in a 40 x 30 window, shown, whose drawing fills the
// whole picture with `colour`, or only pixel (1, 1) when it is told to draw changes,
// and notes how it was asked (`calls`) and whether the canvas drew into pixels not its
// own (`attached`).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/qt/PaintBox.h"

class BoxInWindow : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(40, 30);
    box = new QtPaintBox(&window);
    box->setGeometry(5, 7, 12, 9);
    box->SetPainter(&canvas, [this](bool whole) {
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
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
  }
  QWidget window;
  QtPaintBox* box = nullptr;
  Canvas canvas;
  Color colour = 0x0000FF;
  std::vector<bool> calls, attached;
};
