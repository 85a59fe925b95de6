#pragma once
// A 32-bit picture with a pen, a brush and a current position, drawn pixel-exactly
// and clipped to the picture. Pure C++: nothing here knows about windows or Qt.
//
// Pixels are stored as 0xFFRRGGBB words, row after row, so that the window layer can
// show them without conversion; colours are given as 0x00BBGGRR values.
#include <cstdint>
#include <vector>

#include "platform/DrawingSurface.h"

struct PenPosition {
  int x = 0;
  int y = 0;
  bool operator==(const PenPosition&) const = default;
};

class Canvas : public DrawingSurface {
 public:
  // A new size gives a new picture (black) and a new drawing context: position
  // (0, 0), black pen, white brush. The same size keeps everything.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  Color PenColor() const override { return penColor_; }
  void SetPenColor(Color color) override;
  Color BrushColor() const { return brushColor_; }
  void SetBrushColor(Color color) override;
  PenPosition PenPos() const { return pos_; }
  void MoveTo(int x, int y) { pos_ = {x, y}; }

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  // Fills x1..x2-1 by y1..y2-1 with the brush, without an outline.
  void FillRect(int x1, int y1, int x2, int y2);

  // Copies a block of 0xFFRRGGBB pixels with its top-left corner at (x, y).
  void CopyPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride);
  // Lays a block of premultiplied 0xAARRGGBB pixels over the picture at (x, y).
  void BlendPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride);

  Color PixelAt(int x, int y) const;  // 0x00BBGGRR; -1 outside
  const std::uint32_t* Bits() const { return pixels_.data(); }
  std::uint32_t* Bits() { return pixels_.data(); }
  int Stride() const { return width_; }  // in pixels

  static std::uint32_t PixelFromColor(Color color);
  static Color ColorFromPixel(std::uint32_t pixel);

 private:
  void FillSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t pixel);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  Color penColor_ = 0;
  Color brushColor_ = 0xFFFFFF;
  std::uint32_t penPixel_ = PixelFromColor(0);
  std::uint32_t brushPixel_ = PixelFromColor(0xFFFFFF);
  PenPosition pos_;
};
