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
// picture still shows the frame drawn last, only what changed is drawn, in one of two
// ways that leave the same pixels as drawing the whole frame. Where a few squares are
// all there is in a large picture, last frame's squares are erased and the new ones
// drawn. Otherwise (lines, or squares that fill much of the picture) only the part of
// each row that last frame covered is cleared before the bands are drawn: what each
// frame covers is kept for groups of rows, from the leftmost to the rightmost pixel any
// piece sets in them.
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

  // What lines cover is worked out only in pictures of at least this many pixels: in
  // smaller ones it costs more than it saves. Measured at 385 x 316 with lines and
  // squares: 16 microseconds a frame to work out, against 10 saved in clearing. There
  // frames with lines are drawn whole, and so is the frame after one.
  static constexpr std::int64_t kLeastPixelsForLineChanges = 1 << 18;

  // Values other than the defaults serve tests: small bands and line changes in small
  // pictures.
  explicit CloudRenderer(std::int64_t bandBytes = kBandBytes,
                         std::int64_t leastPixelsForLineChanges = kLeastPixelsForLineChanges)
      : bandBytes_(bandBytes), leastPixelsForLineChanges_(leastPixelsForLineChanges) {}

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
  // Whether DrawChanges can draw the prepared frame over the frame drawn last: one was
  // drawn, of the same size, and lines in either are covered.
  bool CanDrawChanges() const;
  // Draws the prepared frame over the frame drawn last, changing only what differs.
  // Only for a canvas that still shows the frame drawn last, and only where
  // CanDrawChanges.
  void DrawChanges(Canvas& canvas);
  // The rectangles DrawChanges changes: last frame's squares and the new ones, or
  // what last frame and this one cover, row group by row group.
  void AddChangedRects(std::vector<Square>& rects) const;

  // Rows are grouped by 2^kGroupShift for what a frame covers.
  static constexpr int kGroupShift = 4;
  // Erasing a square and drawing one by itself costs about as much as clearing this
  // many pixels of a row: measured in a window under Xvfb, whose server has just read
  // the picture, 50 nanoseconds a square against half a nanosecond a pixel.
  static constexpr std::int64_t kSquareCost = 100;

 private:
  void Project(const std::vector<CloudPoint>& cloud, const CloudView& view);
  void SetUpPieces(const Canvas& canvas, const CloudView& view);
  void SortIntoBands(int width, int height, const CloudView& view);
  // The columns a frame covers in one group of rows; none where left >= right.
  using Columns = LineWalk::ColumnRange;
  void MeasureCover();
  int GroupRows(std::size_t g) const;
  void AddVisibleSquares(std::vector<Square>& squares) const;
  void ChooseChangeWay();
  void RestartLines();
  // Clears the rows of each band (only the columns `cover` gives, where given) and
  // draws its pieces.
  void DrawBands(Canvas& canvas, const std::vector<Columns>* cover);
  void EraseSquares(Canvas& canvas) const;
  void DrawSquares(Canvas& canvas) const;
  void KeepDrawn();
  static bool Visible(const Square& s);  // false for a square wholly outside the picture
  void PrefetchPiece(std::uint32_t piece) const;
  void DrawSquareRows(std::uint32_t* pixels, int stride, std::size_t i, int top, int bottom) const;
  void FinishState(Canvas& canvas, const CloudView& view) const;

  std::int64_t bandBytes_;
  std::int64_t leastPixelsForLineChanges_;
  bool linesCovered_ = false;              // the cover holds the prepared frame's lines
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
  std::vector<Columns> cover_;             // what the prepared frame covers, group by group
  bool eraseSquares_ = false;              // DrawChanges erases and draws squares one by one
  // What the prepared frame is, and what the frame drawn last left in the picture.
  int width_ = 0, height_ = 0;
  bool showLines_ = false, showPoints_ = false;
  bool drawnKnown_ = false;                // a frame was drawn, and its cover is whole
  bool drawnLines_ = false;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  std::vector<Square> drawnSquares_;       // its squares, where it had any
  std::vector<Columns> drawnCover_;
};
