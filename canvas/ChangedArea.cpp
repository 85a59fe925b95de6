#include "canvas/ChangedArea.h"

#include <algorithm>

void ChangedArea::Merge(const std::vector<PixelRect>& changed, int width, int height, int cell, std::size_t most) {
  cell = std::max(cell, 1);
  for (;;) {
    MergeOnCells(changed, width, height, cell);
    if (rects_.size() <= most || (cell >= width && cell >= height)) return;
    cell *= 2;
  }
}

void ChangedArea::WidenToWholeRows(int width, const FlushCost& cost) {
  widened_.clear();
  for (std::size_t first = 0; first < rects_.size();) {
    std::size_t end = first;
    std::int64_t asTheyAre = 0;
    for (; end < rects_.size() && rects_[end].top == rects_[first].top; ++end) asTheyAre += cost.Of(rects_[end], width);
    const PixelRect row{0, rects_[first].top, width, rects_[first].bottom};
    if (cost.Of(row, width) > asTheyAre) {
      widened_.insert(widened_.end(), rects_.begin() + static_cast<std::ptrdiff_t>(first),
                      rects_.begin() + static_cast<std::ptrdiff_t>(end));
    } else if (!widened_.empty() && widened_.back().left == 0 && widened_.back().right == width &&
               widened_.back().bottom == row.top) {
      widened_.back().bottom = row.bottom;
    } else {
      widened_.push_back(row);
    }
    first = end;
  }
  rects_.swap(widened_);
}

std::int64_t ChangedArea::Cost(int width, const FlushCost& cost) const {
  std::int64_t total = 0;
  for (const PixelRect& r : rects_) total += cost.Of(r, width);
  return total;
}

std::int64_t ChangedArea::Area() const {
  std::int64_t area = 0;
  for (const PixelRect& r : rects_) area += r.Area();
  return area;
}

void ChangedArea::MergeOnCells(const std::vector<PixelRect>& changed, int width, int height, int cell) {
  rects_.clear();
  if (width <= 0 || height <= 0) return;
  const int columns = (width - 1) / cell + 1, rows = (height - 1) / cell + 1;
  touched_.assign(static_cast<std::size_t>(columns) * rows, 0);
  for (const PixelRect& r : changed) {
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.right, width), bottom = std::min(r.bottom, height);
    if (left >= right || top >= bottom) continue;
    for (int row = top / cell; row <= (bottom - 1) / cell; ++row) {
      std::fill_n(touched_.begin() + static_cast<std::ptrdiff_t>(row) * columns + left / cell,
                  (right - 1) / cell - left / cell + 1, std::uint8_t{1});
    }
  }
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* cells = touched_.data() + static_cast<std::ptrdiff_t>(row) * columns;
    const int top = row * cell, bottom = std::min(top + cell, height);
    for (int column = 0; column < columns;) {
      if (!cells[column]) {
        ++column;
        continue;
      }
      int end = column + 1;  // one past the run, a gap of one cell bridged
      while (end < columns && (cells[end] || (end + 1 < columns && cells[end + 1]))) ++end;
      rects_.push_back({column * cell, top, std::min(end * cell, width), bottom});
      column = end;
    }
  }
}
