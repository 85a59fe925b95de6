#include "illusion/cloud/CloudRenderer.h"

#include <algorithm>

#include "canvas/PixelFill.h"

namespace {

void FillSquare(std::uint32_t* pixels, int stride, const PixelRect& s, std::uint32_t pixel) {
  for (int y = s.top; y < s.bottom; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = s.left; x < s.right; ++x) row[x] = pixel;
  }
}

void PrefetchSquare(const PixelRect& s, std::uint32_t* pixels, int stride) {
  for (int y = s.top; y < s.bottom; ++y) __builtin_prefetch(pixels + static_cast<std::ptrdiff_t>(y) * stride + s.left, 1);
}

// Squares lie anywhere in a large picture, so each of their rows is likely to be a
// cache miss, and one that waits for the X server to let go of the line. Asking for
// the rows of the square a few ahead, to be written, lets the misses overlap: erasing
// and drawing the squares took about a third less time in a window under Xvfb, at
// 385 x 316 and at 1920 x 1080. Squares outside the picture are empty.
template <typename PixelOf>
void FillSquares(std::uint32_t* pixels, int stride, const std::vector<PixelRect>& squares, PixelOf pixelOf) {
  constexpr std::size_t kAhead = 8;
  for (std::size_t k = 0; k < squares.size(); ++k) {
    if (k + kAhead < squares.size()) PrefetchSquare(squares[k + kAhead], pixels, stride);
    FillSquare(pixels, stride, squares[k], pixelOf(k));
  }
}

}  // namespace

void CloudRenderer::DrawFrame(Canvas& canvas, const std::vector<CloudPoint>& cloud, const CloudView& view) {
  Prepare(canvas, cloud, view);
  Draw(canvas);
}

void CloudRenderer::Prepare(Canvas& canvas, const std::vector<CloudPoint>& cloud, const CloudView& view) {
  width_ = canvas.Width();
  height_ = canvas.Height();
  showLines_ = view.showLines;
  showPoints_ = view.showPoints;
  linesCovered_ = std::int64_t{width_} * height_ >= leastPixelsForLineChanges_;
  drawnSincePrepare_ = false;
  Project(cloud, view);
  SetUpPieces(canvas, view);
  SortIntoBands(width_, height_, view);
  MeasureCover();
  ChooseChangeWay();
  FinishState(canvas, view);
}

void CloudRenderer::Draw(Canvas& canvas) {
  RestartLines();
  DrawBands(canvas, nullptr);
  KeepDrawn();
}

// The lines walk on as they are drawn: a frame drawn again starts them afresh.
void CloudRenderer::RestartLines() {
  if (showLines_) {
    if (drawnSincePrepare_) {
      line_ = preparedLine_;
    } else {
      preparedLine_ = line_;
    }
  }
  drawnSincePrepare_ = true;
}

bool CloudRenderer::CanDrawChanges() const {
  return drawnKnown_ && drawnWidth_ == width_ && drawnHeight_ == height_ && (linesCovered_ || !showLines_);
}

void CloudRenderer::DrawChanges(Canvas& canvas) {
  if (!CanDrawChanges()) return Draw(canvas);
  if (eraseSquares_) {
    EraseSquares(canvas);
    DrawSquares(canvas);
  } else {
    RestartLines();
    DrawBands(canvas, &drawnCover_);
  }
  KeepDrawn();
}

bool CloudRenderer::Visible(const Square& s) { return s.left < s.right; }

void CloudRenderer::AddChangedRects(std::vector<Square>& rects) const {
  if (eraseSquares_) {
    rects.insert(rects.end(), drawnSquares_.begin(), drawnSquares_.end());
    AddVisibleSquares(rects);
    return;
  }
  for (std::size_t g = 0; g < cover_.size(); ++g) {
    const int top = static_cast<int>(g << kGroupShift), bottom = top + GroupRows(g);
    const Columns drawn = g < drawnCover_.size() ? drawnCover_[g] : Columns{0, 0}, now = cover_[g];
    if (drawn.left < drawn.right) rects.push_back({drawn.left, top, drawn.right, bottom});
    if (now.left < now.right && (now.left != drawn.left || now.right != drawn.right)) {
      rects.push_back({now.left, top, now.right, bottom});
    }
  }
}

// The squares that are in the picture, where squares are drawn.
void CloudRenderer::AddVisibleSquares(std::vector<Square>& squares) const {
  if (!showPoints_) return;
  for (const Square& s : square_) {
    if (Visible(s)) squares.push_back(s);
  }
}

// The rows of group g: all of them but in the last group.
int CloudRenderer::GroupRows(std::size_t g) const {
  return std::min(height_ - static_cast<int>(g << kGroupShift), 1 << kGroupShift);
}

// For each group of rows, the columns from the leftmost to the rightmost pixel that the
// frame's lines and squares set there. A frame whose lines are not covered has none:
// neither it nor the next is drawn as changes.
void CloudRenderer::MeasureCover() {
  const int shift = kGroupShift;
  cover_.clear();
  if (showLines_ && !linesCovered_) return;
  cover_.resize(height_ > 0 ? static_cast<std::size_t>(((height_ - 1) >> shift) + 1) : 0, Columns{width_, 0});
  const auto extend = [this](int group, int left, int right) {
    Columns& c = cover_[static_cast<std::size_t>(group)];
    c.left = std::min(c.left, left);
    c.right = std::max(c.right, right);
  };
  for (std::size_t i = 0; i < at_.size(); ++i) {
    if (showLines_) line_[i].WidenRowGroups(shift, cover_.data());
    const Square& s = square_[i];
    if (showPoints_ && Visible(s)) {
      for (int g = s.top >> shift, last = (s.bottom - 1) >> shift; g <= last; ++g) extend(g, s.left, s.right);
    }
  }
}

// Without lines in this frame and the last, squares are erased and drawn one by one
// where that costs less than clearing what last frame covered.
void CloudRenderer::ChooseChangeWay() {
  eraseSquares_ = false;
  if (showLines_ || drawnLines_ || !CanDrawChanges()) return;
  std::int64_t covered = 0;
  for (std::size_t g = 0; g < drawnCover_.size(); ++g) {
    const Columns& c = drawnCover_[g];
    if (c.left < c.right) covered += std::int64_t{c.right - c.left} * GroupRows(g);
  }
  eraseSquares_ = static_cast<std::int64_t>(drawnSquares_.size()) * kSquareCost < covered;
}

void CloudRenderer::EraseSquares(Canvas& canvas) const {
  const std::uint32_t black = Canvas::PixelFromColor(0);
  FillSquares(canvas.Bits(), canvas.Stride(), drawnSquares_, [black](std::size_t) { return black; });
}

// In the order of the points, as the bands draw them where no lines are.
void CloudRenderer::DrawSquares(Canvas& canvas) const {
  if (!showPoints_) return;
  FillSquares(canvas.Bits(), canvas.Stride(), square_, [this](std::size_t i) { return pixel_[i]; });
}

// Only squares that are in the picture, so that erasing them costs no more than they do.
void CloudRenderer::KeepDrawn() {
  drawnKnown_ = linesCovered_ || !showLines_;
  drawnLines_ = showLines_;
  drawnWidth_ = width_;
  drawnHeight_ = height_;
  drawnCover_ = cover_;
  drawnSquares_.clear();
  if (!showLines_) AddVisibleSquares(drawnSquares_);
}

void CloudRenderer::Project(const std::vector<CloudPoint>& cloud, const CloudView& view) {
  at_.resize(cloud.size());
  colour_.resize(cloud.size());
  pixel_.resize(cloud.size());
  for (std::size_t i = 0; i < cloud.size(); ++i) {
    at_[i] = ProjectPoint(cloud[i], view.mode, view.angle, view.geometry);
    colour_[i] = CloudPointColor(static_cast<std::int32_t>(i), cloud[i], view.colourMode, view.pointCount);
    pixel_[i] = Canvas::PixelFromColor(colour_[i]);
  }
}

// The line into point i runs from point i - 1 (the pen's position for point 0) in the
// colour of point i - 1 (the pen's colour for point 0). Square i is x - 2..x + 1 by
// y - 2..y + 1 in the colour of point i.
void CloudRenderer::SetUpPieces(const Canvas& canvas, const CloudView& view) {
  const int width = canvas.Width(), height = canvas.Height();
  startPixel_ = Canvas::PixelFromColor(canvas.PenColor());
  line_.resize(at_.size());
  square_.resize(at_.size());
  PenPosition from = canvas.PenPos();
  for (std::size_t i = 0; i < at_.size(); ++i) {
    const ScreenPos at = at_[i];
    if (view.showLines) {
      if (!line_[i].Start(from.x, from.y, at.x, at.y, width, height)) line_[i] = LineWalk();
      from = {at.x, at.y};
    }
    if (view.showPoints) {
      const std::int64_t left = std::max<std::int64_t>(std::int64_t{at.x} - 2, 0);
      const std::int64_t top = std::max<std::int64_t>(std::int64_t{at.y} - 2, 0);
      const std::int64_t right = std::min<std::int64_t>(std::int64_t{at.x} + 2, width);
      const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{at.y} + 2, height);
      square_[i] = left < right && top < bottom ? Square{static_cast<int>(left), static_cast<int>(top),
                                                         static_cast<int>(right), static_cast<int>(bottom)}
                                                : Square{0, 0, 0, 0};
    }
  }
}

// A counting sort that keeps the original order within each band: count the pieces of
// each band, turn the counts into starting places, then place every piece in turn.
// bandStart_[b + 1] serves as band b's cursor and ends as band b + 1's start.
void CloudRenderer::SortIntoBands(int width, int height, const CloudView& view) {
  // Bands of a power of two rows, so that a piece's band is its row shifted: as many
  // rows as fit in bandBytes_ (at least one), or all of them when the picture fits.
  const bool fits = std::int64_t{width} * height * 4 <= bandBytes_;
  bandShift_ = 0;
  while (bandShift_ < 31 && (fits ? (std::int64_t{1} << bandShift_) < height
                                  : (std::int64_t{2} << bandShift_) * width * 4 <= bandBytes_)) {
    ++bandShift_;
  }
  const std::size_t bands = width > 0 && height > 0 ? ((static_cast<std::size_t>(height) - 1) >> bandShift_) + 1 : 0;
  bandStart_.assign(bands + 2, 0);
  if (bands == 0) return;
  const int shift = bandShift_;
  const auto forEachPiece = [&](auto&& take) {
    for (std::size_t i = 0; i < at_.size(); ++i) {
      if (view.showLines) take(2 * i, line_[i].TopRow(), line_[i].EndRow());
      if (view.showPoints) take(2 * i + 1, square_[i].top, square_[i].bottom);
    }
  };
  forEachPiece([&](std::size_t, std::int64_t top, std::int64_t end) {
    if (top >= end) return;
    for (std::int64_t b = top >> shift, last = (end - 1) >> shift; b <= last; ++b) ++bandStart_[b + 2];
  });
  for (std::size_t b = 2; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
  // Room for the most pieces this picture can take (a line in every band, a square in
  // up to four), so that turning the cloud never makes the list grow.
  pieces_.reserve(at_.size() * (bands + std::min<std::size_t>(bands, 4)));
  pieces_.resize(bandStart_.back());
  forEachPiece([&](std::size_t id, std::int64_t top, std::int64_t end) {
    if (top >= end) return;
    for (std::int64_t b = top >> shift, last = (end - 1) >> shift; b <= last; ++b) {
      pieces_[bandStart_[b + 1]++] = static_cast<std::uint32_t>(id);
    }
  });
}

void CloudRenderer::DrawBands(Canvas& canvas, const std::vector<Columns>* cover) {
  const int width = width_, height = height_;
  const int stride = canvas.Stride();
  std::uint32_t* pixels = canvas.Bits();
  const std::uint32_t black = Canvas::PixelFromColor(0);
  for (std::size_t b = 0; b + 2 < bandStart_.size(); ++b) {
    const int top = static_cast<int>(b << bandShift_);
    const int bottom = static_cast<int>(std::min<std::int64_t>(height, std::int64_t{top} + (std::int64_t{1} << bandShift_)));
    if (cover != nullptr) {
      for (int y = top; y < bottom; ++y) {
        const Columns& c = (*cover)[static_cast<std::size_t>(y >> kGroupShift)];
        if (c.left < c.right) FillPixels(pixels + static_cast<std::ptrdiff_t>(y) * stride + c.left, c.right - c.left, black);
      }
    } else if (stride == width) {
      FillPixels(pixels + static_cast<std::ptrdiff_t>(top) * width, static_cast<std::size_t>(bottom - top) * width, black);
    } else {
      for (int y = top; y < bottom; ++y) FillPixels(pixels + static_cast<std::ptrdiff_t>(y) * stride, width, black);
    }
    for (std::uint32_t k = bandStart_[b], end = bandStart_[b + 1]; k < end; ++k) {
      if (k + 2 < end) PrefetchPiece(pieces_[k + 2]);
      const std::size_t i = pieces_[k] >> 1;
      if (pieces_[k] & 1) {
        DrawSquareRows(pixels, stride, i, top, bottom);
      } else {
        line_[i].DrawRows(pixels, stride, bottom, i == 0 ? startPixel_ : pixel_[i - 1]);
      }
    }
  }
}

// A band's pieces jump from line to line, and the band's own pixels have pushed the
// lines' state out of the first-level cache: fetching the state of the piece two
// ahead while this one draws made drawing a frame about 5 per cent faster here.
void CloudRenderer::PrefetchPiece(std::uint32_t piece) const {
  const std::size_t i = piece >> 1;
  if (piece & 1) {
    __builtin_prefetch(&square_[i]);
  } else {
    const char* state = reinterpret_cast<const char*>(&line_[i]);
    __builtin_prefetch(state);
    __builtin_prefetch(state + 64);
  }
}

void CloudRenderer::DrawSquareRows(std::uint32_t* pixels, int stride, std::size_t i, int top, int bottom) const {
  const Square& s = square_[i];
  FillSquare(pixels, stride, {s.left, std::max(s.top, top), s.right, std::min(s.bottom, bottom)}, pixel_[i]);
}

// As after DrawCloudPoint for the last point: the position is the last line's end, the
// pen has the last point's colour and so has the brush where squares were drawn;
// otherwise the brush is still the black of the clear.
void CloudRenderer::FinishState(Canvas& canvas, const CloudView& view) const {
  canvas.SetBrushColor(0);
  if (at_.empty()) return;
  if (view.showLines) canvas.MoveTo(at_.back().x, at_.back().y);
  canvas.SetPenColor(colour_.back());
  if (view.showPoints) canvas.SetBrushColor(colour_.back());
}
