#pragma once
// Draws one frame of the point cloud: clears the picture black and draws every point
// as DrawCloudPoint would, leaving exactly the same pixels, pen position, pen colour
// and brush colour as clearing with FillRect and drawing point by point.
//
// Why in bands: a large picture is many times the size of the processor's caches.
// Cleared whole and then drawn line after line, each line's pixels land on memory the
// clear has just pushed out of the cache. So all points are projected and every line
// is set up and clipped once; then the picture is cleared and drawn one band of rows
// (about half a megabyte) at a time, while that band is still in the cache. Within a band the
// pieces keep their order, and each line goes on from where it stopped in the band
// above, so every pixel ends as the last piece drawing it left it.
//
// A frame is prepared first and drawn afterwards, as often as needed (a window may
// be painted again without a new frame, or not at all while it is hidden). Where the
// picture still shows the frame drawn last and no lines are drawn, only what changed
// is drawn: last frame's squares are erased and the new ones drawn, which leaves the
// same pixels as drawing the whole frame.
#include <cstdint>
#include <vector>

#include "illusion/cloud/PointCloud.h"
#include "canvas/Canvas.h"
#include "canvas/ChangedArea.h"
#include "canvas/LineWalk.h"

// What one frame shows: projection, view, colouring and the two drawing switches.
struct CloudView {
  std::int32_t mode;
  ViewAngle angle;
  FrameGeometry geometry;
  std::int32_t colourMode;
  std::int32_t pointCount;
  bool showLines;
  bool showPoints;
};

class CloudRenderer {
 public:
  // A band is at most this many bytes of picture and more than half of it (or one row,
  // where a row is longer): half of a 1 MB second-level cache, so that the band stays
  // there while drawn together with the pieces and the lines' state. Bands of the whole
  // 1 MB made the lines of a 3840 x 2160 frame cost about twice as much, as part of
  // each band had left the cache again before its lines reached it.
  static constexpr std::int64_t kBandBytes = 1 << 19;

  // bandBytes other than the default serve tests: small bands on small pictures.
  explicit CloudRenderer(std::int64_t bandBytes = kBandBytes) : bandBytes_(bandBytes) {}

  // A square clipped to the picture; {0, 0, 0, 0} where none of it is inside.
  using Square = PixelRect;

  // Clears canvas and draws cloud. The first line starts at the canvas's position in
  // its pen colour. Allocates only when the cloud or the picture has grown.
  void DrawFrame(Canvas& canvas, const std::vector<CloudPoint>& cloud, const CloudView& view);

  // Prepares the frame for the canvas's size and leaves the canvas's pen, position and
  // brush as drawing it does; draws nothing.
  void Prepare(Canvas& canvas, const std::vector<CloudPoint>& cloud, const CloudView& view);
  // Draws the prepared frame whole: clears the canvas (of the prepared size) and draws;
  // the same pixels each time it is drawn.
  void Draw(Canvas& canvas);
  // Whether DrawChanges can draw the prepared frame over the frame drawn last: no lines
  // in either, and the same size.
  bool CanDrawChanges() const;
  // Erases the squares of the frame drawn last and draws the prepared frame's. Only for
  // a canvas that still shows the frame drawn last, and only where CanDrawChanges.
  void DrawChanges(Canvas& canvas);
  // The rectangles DrawChanges changes: last frame's squares and the new ones.
  void AddChangedRects(std::vector<Square>& rects) const;

 private:
  void Project(const std::vector<CloudPoint>& cloud, const CloudView& view);
  void SetUpPieces(const Canvas& canvas, const CloudView& view);
  void SortIntoBands(int width, int height, const CloudView& view);
  void DrawBands(Canvas& canvas);
  void DrawSquares(Canvas& canvas) const;
  void KeepDrawnSquares();
  static bool Visible(const Square& s);  // false for a square wholly outside the picture
  void PrefetchPiece(std::uint32_t piece) const;
  void DrawSquareRows(std::uint32_t* pixels, int stride, std::size_t i, int top, int bottom) const;
  void FinishState(Canvas& canvas, const CloudView& view) const;

  std::int64_t bandBytes_;
  int bandShift_ = 0;                      // a band is 2^bandShift_ rows
  std::uint32_t startPixel_ = 0;           // the pen before the first point
  std::vector<ScreenPos> at_;              // each point's projected position
  std::vector<Color> colour_;              // each point's colour,
  std::vector<std::uint32_t> pixel_;       // and as a pixel
  std::vector<LineWalk> line_;             // the line into each point
  std::vector<LineWalk> preparedLine_;     // the lines as prepared, for drawing again
  bool drawnSincePrepare_ = false;
  std::vector<Square> square_;             // each point's square
  std::vector<std::uint32_t> pieces_;      // band by band: 2i for line i, 2i + 1 for square i
  std::vector<std::uint32_t> bandStart_;   // where each band's pieces begin in pieces_
  // What the prepared frame is, and what the frame drawn last left in the picture.
  int width_ = 0, height_ = 0;
  bool showLines_ = false, showPoints_ = false;
  bool drawnKnown_ = false;                // a frame was drawn and no lines in it
  int drawnWidth_ = 0, drawnHeight_ = 0;
  std::vector<Square> drawnSquares_;       // its squares, where it had any
};
