// Times one frame of the illusion (clear, 500 points with lines and squares, the
// statistics line, the copy to the screen's buffer) three ways in the same run: our
// canvas with the frame renderer, as the main window draws it; QPainter on a QImage;
// and the floor of a memset clear plus a memcpy.
// Prints the ratios and the heap allocations per frame of our way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "illusion/cloud/CloudRenderer.h"
#include "illusion/cloud/PointCloud.h"
#include "illusion/cloud/Random.h"
#include "canvas/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/QtText.h"
#include "platform/TextPainter.h"

// Every heap allocation in the process is counted.
namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

const std::string kStats = " 100 FPS Modus:6 ";

struct FrameSize {
  int w, h;
};
constexpr FrameSize kSizes[] = {{385, 316}, {1920, 1080}, {3840, 2160}};

std::vector<CloudPoint> Cloud() {
  RandSeed(1);
  std::vector<CloudPoint> cloud;
  CreateCloud(cloud, 500);
  return cloud;
}

// The window's buffer on screen: each way ends its frame with the same copy into it,
// as the paint handler does.
class Screen {
 public:
  Screen(int w, int h) : pixels_(std::size_t(w) * h) {}
  void Show(const void* picture) {
    std::memcpy(pixels_.data(), picture, pixels_.size() * 4);
    benchmark::DoNotOptimize(pixels_.data());
  }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The frame as the main window draws it.
class OurFrame {
 public:
  OurFrame(int w, int h) : geometry_(FrameGeometry::Of(w, h)), cloud_(Cloud()), screen_(w, h) {
    canvas_.SetSize(w, h);
  }
  void Draw() {
    angle_ += 0.0314f;
    renderer_.DrawFrame(canvas_, cloud_, {6, ViewAngle::Of(angle_, 0), geometry_, 0, 500, true, true});
    canvas_.SetBrushColor(0xFFFFFF);
    canvas_.SetPenColor(0);
    text_.TextOut(canvas_, 20, 20, kStats);
    screen_.Show(canvas_.Bits());
  }
  const Canvas& Picture() const { return canvas_; }

 private:
  FrameGeometry geometry_;
  std::vector<CloudPoint> cloud_;
  Canvas canvas_;
  CloudRenderer renderer_;
  TextPainter text_;
  Screen screen_;
  float angle_ = 0;
};

// The same frame through QPainter, clipped to the picture, without antialiasing.
class QPainterFrame {
 public:
  QPainterFrame(int w, int h)
      : geometry_(FrameGeometry::Of(w, h)), cloud_(Cloud()), image_(w, h, QImage::Format_RGB32),
        screen_(w, h), painter_(&image_), font_(ResolveFont("MS Sans Serif", 11)) {
    painter_.setClipRect(0, 0, w, h);
    painter_.setFont(font_);
  }
  void Draw() {
    painter_.fillRect(0, 0, geometry_.W, geometry_.H, Qt::black);
    angle_ += 0.0314f;
    const ViewAngle view = ViewAngle::Of(angle_, 0);
    QPoint from(0, 0);
    QColor pen(Qt::black);
    for (std::size_t i = 0; i < cloud_.size(); ++i) {
      const ScreenPos at = ProjectPoint(cloud_[i], 6, view, geometry_);
      painter_.setPen(pen);
      painter_.drawLine(from, QPoint(at.x, at.y));
      const Color c = static_cast<Color>(cloud_[i].Color);
      pen = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
      painter_.fillRect(at.x - 2, at.y - 2, 4, 4, pen);
      from = QPoint(at.x, at.y);
    }
    const QFontMetrics metrics(font_);
    painter_.fillRect(20, 20, metrics.horizontalAdvance(stats_), metrics.height(), Qt::white);
    painter_.setPen(Qt::black);
    painter_.drawText(20, 20 + metrics.ascent(), stats_);
    screen_.Show(image_.constBits());
  }

 private:
  FrameGeometry geometry_;
  std::vector<CloudPoint> cloud_;
  QImage image_;
  Screen screen_;
  QPainter painter_;
  QFont font_;
  QString stats_ = ToQt(kStats);
  float angle_ = 0;
};

class FloorFrame {
 public:
  FloorFrame(int w, int h) : picture_(std::size_t(w) * h), screen_(w, h) {}
  void Draw() {
    std::memset(picture_.data(), 0, picture_.size() * 4);
    benchmark::DoNotOptimize(picture_.data());
    screen_.Show(picture_.data());
  }

 private:
  std::vector<std::uint32_t> picture_;
  Screen screen_;
};

template <typename Frame>
void RunFrames(benchmark::State& state, FrameSize size) {
  Frame frame(size.w, size.h);
  for (auto _ : state) frame.Draw();
}

std::string Key(const char* way, FrameSize size) { return std::string(way) + "/" + std::to_string(size.w) + "x" + std::to_string(size.h); }

// Keeps the median time per frame of each benchmark for the ratios: this machine's
// timings are noisy, and the median of several repetitions steadies them. The
// repetitions of all benchmarks run interleaved in random order (main), so that a
// slow spell of the machine falls on every way alike instead of on one of them.
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(OO_Tabular) {}  // no colours: the ratio lines are read by scripts
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

// A paint handler that only copies a picture it keeps: what Qt itself allocates to
// repaint a window, the share of a shown frame that is not ours.
class BareBox : public QWidget {
 public:
  explicit BareBox(const Canvas& picture)
      : image_(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
               picture.Stride() * 4, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
  }

 private:
  QImage image_;
};

// Heap allocations of 1000 shown frames: drawn, then painted on the screen by the
// paint box (or, for Qt's share, by the bare box).
template <typename Box>
long long AllocationsPerThousandShownFrames(OurFrame& frame, Box& box, void (*show)(Box&, const Canvas&)) {
  box.resize(385, 316);
  box.show();
  QApplication::processEvents();
  for (int i = 0; i < 10; ++i) frame.Draw(), show(box, frame.Picture());  // the text is rendered once, then cached
  const long long before = allocations.load();
  for (int i = 0; i < 1000; ++i) frame.Draw(), show(box, frame.Picture());
  return allocations.load() - before;
}

void PrintAllocationsPerShownFrame() {
  OurFrame frame(385, 316);
  frame.Draw();
  QtPaintBox paintBox;
  BareBox bareBox(frame.Picture());
  const long long all = AllocationsPerThousandShownFrames<QtPaintBox>(
      frame, paintBox, [](QtPaintBox& box, const Canvas& picture) { box.ShowPicture(picture); });
  const long long qt = AllocationsPerThousandShownFrames<BareBox>(
      frame, bareBox, [](BareBox& box, const Canvas&) { box.repaint(); });
  std::printf("allocations per shown frame %g, of them in Qt's repaint %g\n", all / 1000.0, qt / 1000.0);
  std::printf("allocations per frame %g\n", (all - qt) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  for (FrameSize size : kSizes) {
    for (auto* benchmark : {benchmark::RegisterBenchmark(Key("ours", size).c_str(), RunFrames<OurFrame>, size),
                            benchmark::RegisterBenchmark(Key("qpainter", size).c_str(), RunFrames<QPainterFrame>, size),
                            benchmark::RegisterBenchmark(Key("floor", size).c_str(), RunFrames<FloorFrame>, size)}) {
      benchmark->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    }
  }
  // Interleaved repetitions unless the command line says otherwise: later flags win.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  for (FrameSize size : kSizes) {
    const double ours = collector.seconds[Key("ours", size)];
    if (ours <= 0) continue;
    std::printf("ratio %dx%d qpainter/ours %.2f\n", size.w, size.h, collector.seconds[Key("qpainter", size)] / ours);
    std::printf("ratio %dx%d ours/floor %.2f\n", size.w, size.h, ours / collector.seconds[Key("floor", size)]);
  }
  PrintAllocationsPerShownFrame();
  return 0;
}
