#pragma once
// Shows pictures in an X11 window through an image in memory shared with the X server.
// Qt's backing store does the same, but it sends one request for every rectangle of a
// region and waits for the server before every paint. Here any number of changed
// rectangles go in one request, the rows they span clipped to them, and the server is
// waited for only before the image is written again, by a request sent right after the
// last one shown; ten milliseconds later its answer is there already.
//
// Create gives nullptr where this cannot work: another platform than xcb, a server
// without shared memory, one reached over a network (where a segment number names
// memory on another machine), or a window whose pixels are not 32-bit TrueColor of
// depth 24 in this machine's byte order.
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

class QWidget;

class X11Presenter {
 public:
  // Whether the X server can show pictures this way in windows of the screen's own
  // pixels, as ours are; false on other platforms.
  static bool Usable();
  // For the X window of `window` (a window, or a widget with a native window of its own),
  // which must have been created.
  static std::unique_ptr<X11Presenter> Create(const QWidget* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // The image's pixels, row after row, width apart, once the server has read what was
  // shown last. An image of another size is made anew, the old one given up first; its
  // pixels are then undefined. nullptr where no image of that size can be made.
  std::uint32_t* Pixels(int width, int height);
  // The image as shown last, for reading.
  const std::uint32_t* Image() const { return pixels_; }
  // A number of the image now in use: another one means other memory.
  std::uint32_t ImageId() const { return segment_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Has the server copy the region of the image (in its own coordinates, clipped to
  // it) into the window with the image's top left corner at `offset`.
  void Show(const QRegion& region, QPoint offset);

 private:
  X11Presenter(xcb_connection_t* connection, std::uint32_t window, std::uint32_t gc);
  void WaitForServer();
  void Release();

  xcb_connection_t* connection_;
  std::uint32_t window_;
  std::uint32_t gc_;
  std::uint32_t segment_ = 0;       // the server's name for the shared memory, 0: none
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  bool waiting_ = false;            // an answer to wait for before writing
  unsigned int waitSequence_ = 0;
  std::vector<xcb_rectangle_t> clip_;  // room for the rectangles of a region
};
