/*
 * Puts pixels into an X11 window through a shared memory segment that this process writes and the
 * X server reads. Create checks the connection and the window's pixel layout and makes the
 * graphics context; Pixels then hands out the image, with a new segment when the size changes, and
 * Show queues one clipped copy. Behind each copy Show sends a small request whose answer proves
 * that the server has read the image. Pixels and Release wait for that answer before the memory is
 * written or given up.
 */
#include "platform/qt/X11Presenter.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <xcb/shm.h>

#include "platform/qt/Xcb.h"

namespace {

// A server on this machine is reached through a local socket; one over TCP (ssh's
// forwarding too) may be elsewhere, where our segment number means other memory.
bool ServerIsLocal(xcb_connection_t* connection) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // A peer address that cannot be read counts as remote, which rules out shared memory.
  if (getpeername(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return false;
  }
  return address.ss_family == AF_UNIX;
}

// A visual does not carry its own depth, so the search goes through the depth lists. *depth is
// written only on a match, and the result points into the connection's setup data: nothing to
// free.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t* depth) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id == id) {
          *depth = d.data->depth;
          return v.data;
        }
      }
    }
  }
  return nullptr;
}

// Depth 24 in 32 bits a pixel, red, green and blue where a Canvas keeps them, and the
// server's byte order this machine's.
bool PixelsMatch(xcb_connection_t* connection, xcb_visualid_t id) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  std::uint8_t depth = 0;
  const xcb_visualtype_t* visual = FindVisual(setup, id, &depth);
  if (visual == nullptr || depth != 24 || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    return false;
  }
  const bool littleEndian = std::endian::native == std::endian::little;
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
  // Depth 24 does not settle the storage: a server may pack such pixels into 24 bits, while Pixels
  // allocates four bytes for each.
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == 24) return f.data->bits_per_pixel == 32;
  }
  return false;
}

bool WindowPixelsMatch(xcb_connection_t* connection, xcb_window_t window) {
  XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
  return attributes != nullptr && PixelsMatch(connection, attributes->visual);
}

// The X connection where there is a local server with shared memory.
xcb_connection_t* SharingConnection() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != "xcb") return nullptr;
  xcb_connection_t* connection = QtX11Connection();
  if (connection == nullptr) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  return shm != nullptr && shm->present && ServerIsLocal(connection) ? connection : nullptr;
}

}  // namespace

bool X11Presenter::Usable() {
  xcb_connection_t* connection = SharingConnection();
  return connection != nullptr &&
         PixelsMatch(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root_visual);
}

std::unique_ptr<X11Presenter> X11Presenter::Create(const QWidget* window) {
  xcb_connection_t* connection = SharingConnection();
  // internalWinId only reports an existing native window, where winId would create one.
  if (connection == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created) ||
      window->internalWinId() == 0) {
    return nullptr;
  }
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  if (!WindowPixelsMatch(connection, id)) return nullptr;
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  // A graphics context asks for exposure events on copies by default; nothing here reads them.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection, gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return std::unique_ptr<X11Presenter>(new X11Presenter(connection, id, gc));
}

X11Presenter::X11Presenter(xcb_connection_t* connection, std::uint32_t window, std::uint32_t gc)
    : connection_(connection), window_(window), gc_(gc) {}

X11Presenter::~X11Presenter() {
  if (qGuiApp == nullptr) {  // the connection is gone with the application
    // Only our own mapping is left to undo: the server drops its side when the connection closes.
    if (pixels_ != nullptr) shmdt(pixels_);
    return;
  }
  Release();
  xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

// The server works through a connection's requests in order, so the answer to the request sent
// after the copy means the copy is done. What the answer says is of no interest, and it is freed
// unread.
void X11Presenter::WaitForServer() {
  if (!waiting_) return;
  waiting_ = false;
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus_cookie_t{waitSequence_}, nullptr));
}

// The wait comes first, while the server may still be reading. With no image this changes nothing,
// so it can be called repeatedly.
void X11Presenter::Release() {
  WaitForServer();
  if (segment_ != 0) xcb_shm_detach(connection_, segment_);
  if (pixels_ != nullptr) shmdt(pixels_);
  segment_ = 0;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

std::uint32_t* X11Presenter::Pixels(int width, int height) {
  // Needed even when the size is unchanged, since the caller is about to overwrite the same
  // memory.
  WaitForServer();
  if (pixels_ != nullptr && width == width_ && height == height_) return pixels_;
  Release();
  // Show passes coordinates as signed 16-bit numbers, hence 32767. A refused size comes after
  // Release, so no image remains and ImageId is 0.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  const int id = shmget(IPC_PRIVATE, std::size_t(width) * std::size_t(height) * 4, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection_);
  // The check waits for the server's verdict, so the segment is marked for removal only after the
  // server has attached it or refused. The final 1 lets the server read only.
  XcbReply<xcb_generic_error_t> error(
      xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment, static_cast<std::uint32_t>(id), 1)),
      &std::free);
  shmctl(id, IPC_RMID, nullptr);  // gone once both sides have let go of it
  if (error != nullptr) {
    shmdt(memory);
    return nullptr;
  }
  segment_ = segment;
  pixels_ = static_cast<std::uint32_t*>(memory);
  width_ = width;
  height_ = height;
  return pixels_;
}

void X11Presenter::Show(const QRegion& region, QPoint offset) {
  if (pixels_ == nullptr) return;
  // Within the image every coordinate fits the 16-bit casts below.
  const QRegion shown = region.intersected(QRect(0, 0, width_, height_));
  if (shown.isEmpty()) return;
  clip_.clear();
  for (const QRect& r : shown) {
    clip_.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                     static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
  }
  // The rows the region spans, whole: the server copies whole rows of an image
  // straight and is clipped to the rectangles anyway.
  const QRect rows = shown.boundingRect();
  const auto x = static_cast<std::int16_t>(offset.x()), y = static_cast<std::int16_t>(offset.y());
  // The rectangles stay in image coordinates; the clip origin moves them by the offset. QRegion
  // yields them in the banded order promised here.
  xcb_set_clip_rectangles(connection_, XCB_CLIP_ORDERING_YX_BANDED, gc_, x, y, static_cast<std::uint32_t>(clip_.size()),
                          clip_.data());
  // With rectangles on rows 20 to 24 and 40 to 41 and an offset of (8, 30), one request copies the
  // 22 rows from 20 on to window row 50, and the clip leaves window rows 55 to 69 alone.
  xcb_shm_put_image(connection_, window_, gc_, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_), 0,
                    static_cast<std::uint16_t>(rows.y()), static_cast<std::uint16_t>(width_),
                    static_cast<std::uint16_t>(rows.height()), x, static_cast<std::int16_t>(y + rows.y()), 24,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  if (waiting_) xcb_discard_reply(connection_, waitSequence_);  // the newer answer says as much
  waitSequence_ = xcb_get_input_focus(connection_).sequence;
  waiting_ = true;
  // Without the flush both requests could sit in xcb's buffer and the picture would not appear.
  xcb_flush(connection_);
}
