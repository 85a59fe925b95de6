#pragma once
// Points, sizes, rectangles and frames in pixels, as the layer's forms take them.
// Rectangles are given by their top-left corner and their size; Right() and Bottom()
// are the first column and row past them.

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  Point TopLeft() const { return {left, top}; }
  Size Extent() const { return {width, height}; }
  bool Contains(Point p) const { return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom(); }
  bool operator==(const Rect&) const = default;
};

// The widths of a window's frame on each side; top holds the title bar.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Margins&) const = default;
};
