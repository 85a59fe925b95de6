// The anchor of what users pay: a bare Qt window that shows a picture drawn once, 100
// times a second, and does nothing else. The live benchmark runs it beside the program.
//   anchor_window WIDTH HEIGHT
// Like the program, it logs every frame shown to FLIMMERBOX_FRAME_LOG.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "platform/FrameLog.h"

namespace {

// Small coloured squares on black, as many as the illusion's points.
QImage Picture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  std::srand(1);
  for (int i = 0; i < 500; ++i) {
    const QColor colour(std::rand() % 256, std::rand() % 256, std::rand() % 256);
    painter.fillRect(std::rand() % std::max(size.width(), 1), std::rand() % std::max(size.height(), 1), 4, 4, colour);
  }
  return picture;
}

class AnchorWindow : public QWidget {
 public:
  AnchorWindow() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { repaint(); });
    timer_.start();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { picture_ = Picture(size()); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    LogShownFrame();
  }

 private:
  QTimer timer_;
  QImage picture_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  AnchorWindow window;
  window.setWindowTitle("Anchor");
  window.resize(argc > 2 ? std::atoi(argv[1]) : 385, argc > 2 ? std::atoi(argv[2]) : 316);
  window.move(0, 0);
  window.show();
  return QApplication::exec();
}
