#pragma once
// A 32-bit picture with a pen, a brush and a current position, drawn pixel-exactly
// and clipped to the picture. Pure C++: nothing here knows about windows or Qt.
//
// Pixels are stored as 0xFFRRGGBB words, row after row, so that the window layer can
// show them without conversion; colours are given as 0x00BBGGRR values.
#include <cstdint>
#include <vector>

#include "canvas/DrawingSurface.h"

struct PenPosition {
  int x = 0;
  int y = 0;
  bool operator==(const PenPosition&) const = default;
};

class Canvas : public DrawingSurface {
 public:
  Canvas() = default;
  // A copy has a picture of its own with the same pixels, also of an attached canvas.
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  ~Canvas() override = default;

  // A new size gives a new picture (black) and a new drawing context: position
  // (0, 0), black pen, white brush. The same size keeps everything. The old picture is
  // let go before the new one is made, and the new one is made only when first drawn
  // on or read: a canvas that draws elsewhere (Attach) never holds a picture of its own.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws into pixels that someone else owns, of this canvas's size with rows `stride`
  // pixels apart (a window's backing store), until Detach; the own picture is let go.
  // After Detach the canvas has a black picture of its own again.
  void Attach(std::uint32_t* pixels, int stride);
  void Detach();
  bool Attached() const { return attached_; }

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
  // Fills x1..x2-1 by y1..y2-1 with the pixel; nothing else changes.
  void FillPixelRect(int x1, int y1, int x2, int y2, std::uint32_t pixel) { FillSpan(x1, y1, x2, y2, pixel); }

  // Copies a block of 0xFFRRGGBB pixels with its top-left corner at (x, y).
  void CopyPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride);
  // Lays a block of premultiplied 0xAARRGGBB pixels over the picture at (x, y).
  void BlendPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride);

  Color PixelAt(int x, int y) const;  // 0x00BBGGRR; -1 outside
  const std::uint32_t* Bits() const { return Pixels(); }
  std::uint32_t* Bits() { return Pixels(); }
  int Stride() const { return pixels_ != nullptr ? stride_ : width_; }  // in pixels

  static std::uint32_t PixelFromColor(Color color);
  static Color ColorFromPixel(std::uint32_t pixel);

 private:
  void FillSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t pixel);
  // The pixels drawn on: borrowed, or the own picture, made black when first needed.
  std::uint32_t* Pixels() const;
  void LetGoOfOwnPicture();

  int width_ = 0;
  int height_ = 0;
  mutable std::vector<std::uint32_t> own_;
  mutable std::uint32_t* pixels_ = nullptr;
  mutable int stride_ = 0;
  bool attached_ = false;
  Color penColor_ = 0;
  Color brushColor_ = 0xFFFFFF;
  std::uint32_t penPixel_ = PixelFromColor(0);
  std::uint32_t brushPixel_ = PixelFromColor(0xFFFFFF);
  PenPosition pos_;
};
