// The paint box, timers, graphic controls, labels and icons of a form.
#include <map>

#include "canvas/Canvas.h"
#include "platform/FrameLog.h"
#include "platform/windows/Win32Widgetset.h"

// Paint box.

Win32PaintBox::Win32PaintBox(Win32Form& form, TPaintBox& owner, const PaintBoxValues& values)
    : form_(form), owner_(owner), fillsForm_(values.fillsForm) {
  Rect bounds = values.bounds;
  // A box that fills the form ignores the bounds it was given.
  if (fillsForm_) bounds = {0, 0, form.ClientSize().width, form.ClientSize().height};
  // Passing this lets the window procedure find the box from WM_NCCREATE on, while CreateWindowExA
  // is still running.
  hwnd_ = CreateWindowExA(0, "FlimmerPaintBox", values.name, WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                          bounds.width, bounds.height, form.Handle(), nullptr, ProgramInstance(), this);
  form_.Add(this);
}

Win32PaintBox::~Win32PaintBox() {
  form_.Remove(this);
  // With the pointer cleared, the messages sent during DestroyWindow go to the default procedure
  // and no longer to this half-destroyed object.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  FreePicture();
}

int Win32PaintBox::Width() const {
  RECT rect{};
  GetClientRect(hwnd_, &rect);
  return rect.right;
}

int Win32PaintBox::Height() const {
  RECT rect{};
  GetClientRect(hwnd_, &rect);
  return rect.bottom;
}

void Win32PaintBox::FitTo(int width, int height) { MoveWindow(hwnd_, 0, 0, width, height, TRUE); }

void Win32PaintBox::SetPainter(Canvas* canvas, std::function<void(bool)> draw) {
  canvas_ = canvas;
  draw_ = std::move(draw);
  // The new painter has drawn nothing yet, so PaintChanged must not count the old picture as its
  // work.
  drawnBefore_ = false;
}

void Win32PaintBox::FreePicture() {
  if (memory_ == nullptr) return;
  // The bitmap has to leave the memory context before it can be deleted.
  SelectObject(memory_, before_);
  DeleteObject(picture_);
  DeleteDC(memory_);
  memory_ = nullptr;
  picture_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

void Win32PaintBox::MakePicture(int width, int height) {
  // The picture is kept as long as the size stays the same, so what was drawn before remains in
  // it.
  if (memory_ != nullptr && width == width_ && height == height_) return;
  FreePicture();
  std::uint32_t* bits = nullptr;
  picture_ = MakeTopDownPicture(width, height, bits);
  // On failure memory_ and bits_ stay null: Draw then gives up, and WM_PAINT fills with the
  // background.
  if (picture_ == nullptr) return;
  memory_ = CreateCompatibleDC(nullptr);
  before_ = SelectObject(memory_, picture_);
  bits_ = bits;
  width_ = width;
  height_ = height;
}

// Not while the form is minimised or hidden.
bool Win32PaintBox::CanBeSeen() const {
  // Minimising affects the top-level window, and a child of it still counts as visible, so the
  // root is asked separately.
  HWND root = GetAncestor(hwnd_, GA_ROOT);
  return IsWindowVisible(hwnd_) && !IsIconic(root);
}

// The painter draws straight into the picture shown where its canvas has the box's
// size; else its own picture is copied in afterwards.
bool Win32PaintBox::Draw(bool whole) {
  // Cleared first, so that each early return below leaves the box marked as not painted.
  painted_ = false;
  if (!CanBeSeen() || canvas_ == nullptr || !draw_) return false;
  const int width = Width(), height = Height();
  if (width <= 0 || height <= 0) return false;
  MakePicture(width, height);
  if (bits_ == nullptr) return false;
  // GDI may still hold batched calls on the picture; they must finish before its pixels are
  // written directly.
  GdiFlush();
  const bool attach = canvas_->Width() == width && canvas_->Height() == height;
  if (attach) canvas_->Attach(bits_, width);
  draw_(whole);
  if (attach) {
    canvas_->Detach();
  } else {
    // Only the part both sizes share is copied, row by row, because the strides can differ. A
    // canvas of 320 by 240 in a box of 640 by 480 fills the top left quarter.
    const int w = std::min(width, canvas_->Width()), h = std::min(height, canvas_->Height());
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* row = canvas_->Bits() + static_cast<std::size_t>(y) * canvas_->Stride();
      std::copy(row, row + w, bits_ + static_cast<std::size_t>(y) * width);
    }
  }
  painted_ = true;
  drawnBefore_ = true;
  return true;
}

void Win32PaintBox::ShowRect(HDC dc, int left, int top, int right, int bottom) const {
  BitBlt(dc, left, top, right - left, bottom - top, memory_, left, top, SRCCOPY);
}

// Draws and shows at once, without waiting for a WM_PAINT.
void Win32PaintBox::PaintWhole() {
  if (!Draw(true)) return;
  HDC dc = GetDC(hwnd_);
  ShowRect(dc, 0, 0, width_, height_);
  ReleaseDC(hwnd_, dc);
  LogShownFrame();
  if (owner_.OnPainted) owner_.OnPainted();
}

void Win32PaintBox::PaintChanged(const std::vector<PixelRect>& changed) {
  if (changed.empty()) {
    // With nothing changed, the picture already shown counts as painted, provided this painter has
    // drawn one and the box can be seen.
    painted_ = drawnBefore_ && CanBeSeen();
    return;
  }
  if (!Draw(false)) return;
  HDC dc = GetDC(hwnd_);
  // Only the changed parts reach the window. Right and bottom are exclusive: 10 to 14 copies four
  // columns.
  for (const PixelRect& r : changed) ShowRect(dc, r.left, r.top, r.right, r.bottom);
  ReleaseDC(hwnd_, dc);
  LogShownFrame();
  if (owner_.OnPainted) owner_.OnPainted();
}

// An expose shows the picture drawn last; before the first, the form's background.
LRESULT Win32PaintBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claims the background as erased; WM_PAINT covers the exposed area itself, and erasing
      // first would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd_, &paint);
      const RECT& r = paint.rcPaint;
      if (memory_ != nullptr) {
        ShowRect(dc, r.left, r.top, r.right, r.bottom);
      } else {
        FillRect(dc, &r, form_.BackgroundBrush());
      }
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      pressed_ = true;
      // Captured, so that the release arrives here even when the mouse has left the box.
      SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP: {
      const bool pressed = pressed_;
      pressed_ = false;
      if (GetCapture() == hwnd_) ReleaseCapture();
      RECT rect{};
      GetClientRect(hwnd_, &rect);
      // The coordinates are signed: a release left of the box can give 0xFFFB, which means -5.
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // A click needs both the press and the release inside the box.
      if (pressed && PtInRect(&rect, at) && owner_.OnClick) owner_.OnClick();
      return 0;
    }
    default:
      return DefWindowProcA(hwnd_, message, wParam, lParam);
  }
}

// Timer.

namespace {
// The running timers by id, since the callback is given only the id and no object.
std::map<UINT_PTR, Win32Timer*>& Timers() {
  static std::map<UINT_PTR, Win32Timer*> timers;
  return timers;
}
}  // namespace

Win32Timer::Win32Timer(TTimer& owner, const TimerValues& values) : owner_(owner), interval_(values.interval) {}

Win32Timer::~Win32Timer() { SetEnabled(false); }

void Win32Timer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled) {
    // Without a window, Windows chooses the id. If that fails, id_ stays 0 and nothing is
    // registered.
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(interval_), &Win32Timer::Fired);
    if (id_ != 0) Timers()[id_] = this;
  } else {
    KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
  }
}

void Win32Timer::Restart() {
  if (!Enabled()) return;
  // Stopping and starting again makes the full interval count from now; a stopped timer stays
  // stopped.
  SetEnabled(false);
  SetEnabled(true);
}

// The timer may be gone by the time its message is handled.
void CALLBACK Win32Timer::Fired(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = Timers().find(id);
  if (found != Timers().end()) found->second->owner_.Tick();
}

// Graphic control.

Win32GraphicControl::Win32GraphicControl(Win32Form& form, TGraphicControl& owner, const ControlValues& values)
    : form_(form), owner_(owner), bounds_(values.bounds) {
  form_.Add(this);
  Invalidate();
}

Win32GraphicControl::~Win32GraphicControl() {
  // The control has no window of its own, so the form must repaint the place it leaves.
  Invalidate();
  form_.Remove(this);
}

void Win32GraphicControl::SetBounds(const Rect& bounds) {
  // Both the old place and the new one need repainting.
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Win32GraphicControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

void Win32GraphicControl::SetVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void Win32GraphicControl::Invalidate() {
  RECT rect = RectOf(bounds_);
  InvalidateRect(form_.Handle(), &rect, TRUE);
}

// In its own coordinates, on the form's background, clipped to its bounds.
void Win32GraphicControl::Paint(HDC dc) {
  const int saved = SaveDC(dc);
  // Clipped before the origin moves, as the bounds are in the form's coordinates. With left at 10,
  // clipping afterwards would begin at 20.
  IntersectClipRect(dc, bounds_.left, bounds_.top, bounds_.Right(), bounds_.Bottom());
  SetViewportOrgEx(dc, bounds_.left, bounds_.top, nullptr);
  {
    // The canvas lives in its own block, so that it puts the former font back before the context
    // is restored.
    GdiCanvas canvas(dc, false);
    owner_.Paint(canvas);
  }
  RestoreDC(dc, saved);
}

// Labels and icons.

Win32Static::~Win32Static() { DestroyWindow(hwnd_); }

Rect Win32Static::Bounds() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  // From screen coordinates to the form's client area, so the result can be passed to SetBounds.
  MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return RectFrom(rect);
}

void Win32Static::SetBounds(const Rect& bounds) { MoveWindow(hwnd_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE); }
void Win32Static::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
void Win32Static::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Win32Static::Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }

// Makes a 32-bit bitmap whose pixels can be written through bits, with the top row first and
// exactly width pixels to a row. The caller deletes the bitmap, which also ends the life of bits.
HBITMAP MakeTopDownPicture(int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Starts as null, so bits is null too when the bitmap cannot be made.
  void* pixels = nullptr;
  HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint32_t*>(pixels);
  return picture;
}
