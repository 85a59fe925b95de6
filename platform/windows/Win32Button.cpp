// Bitmap buttons: native push buttons whose face we draw, the picture left of the
// caption, the picture's bottom-left colour shown as the face.
#include <algorithm>

#include "platform/windows/Win32Widgetset.h"

namespace {

constexpr int kSpacing = 4;  // between picture and caption
constexpr int kMargin = 4;   // inside the face

// A system colour as a picture pixel, 0x00RRGGBB. A COLORREF holds red lowest, so the outer bytes
// change places: 0x00C8D0D4 becomes 0x00D4D0C8.
std::uint32_t PixelOfSysColor(int index) {
  const COLORREF c = GetSysColor(index);
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The weights add up to 100, so the result stays within 0 to 255: pure red gives 76, pure green
// 150, pure blue 28.
int Luminance(std::uint32_t pixel) {
  return (((pixel >> 16) & 0xFF) * 30 + ((pixel >> 8) & 0xFF) * 59 + (pixel & 0xFF) * 11) / 100;
}

void ShowPicture(HDC dc, const Picture& picture, int x, int y) {
  const std::uint32_t face = PixelOfSysColor(COLOR_BTNFACE);
  // A copy is recoloured, so the button's own picture keeps its transparent colour and follows a
  // later change of the face colour.
  std::vector<std::uint32_t> shown(picture.pixels);
  for (std::uint32_t& pixel : shown) {
    if (pixel == picture.transparent) pixel = face;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height marks the rows as running from the top down, as the pixels are stored.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, picture.width, picture.height, 0, 0, 0, picture.height, shown.data(), &info,
                    DIB_RGB_COLORS);
}

// Measures without drawing. The font must already be selected into dc; an accelerator's "&" is
// left out of the width, as it is when the caption is drawn.
SIZE CaptionExtent(HDC dc, const std::string& caption) {
  RECT rect{0, 0, 0, 0};
  DrawTextA(dc, caption.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  return {rect.right, rect.bottom};
}

}  // namespace

// An empty name, or one without a bitmap resource, gives an empty picture.
Picture LoadPicture(const std::string& resourceName) {
  if (resourceName.empty()) return {};
  auto* bitmap = static_cast<HBITMAP>(
      LoadImageA(ProgramInstance(), resourceName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bitmap == nullptr) return {};
  BITMAP facts{};
  GetObjectA(bitmap, sizeof facts, &facts);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = facts.bmWidth;
  info.bmiHeader.biHeight = -facts.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // 32-bit rows need no padding, so width times height pixels hold the whole bitmap.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(facts.bmWidth) * facts.bmHeight);
  HDC dc = GetDC(nullptr);
  // GetDIBits converts whatever depth the resource has to 32 bits.
  GetDIBits(dc, bitmap, 0, facts.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(bitmap);
  return PictureOf(facts.bmWidth, facts.bmHeight, std::move(pixels));
}

// The pixels must number exactly width times height; otherwise, or with a size of zero or less,
// the picture stays empty.
Picture PictureOf(int width, int height, std::vector<std::uint32_t> pixels) {
  Picture picture;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  // The unused top byte is cleared, so that pixels can be compared with the transparent colour and
  // with system colours as whole numbers.
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  // The first pixel of the last row, which is the bottom left: index 240 in a 16 by 16 picture.
  picture.transparent = picture.pixels[static_cast<std::size_t>(height - 1) * width];
  return picture;
}

// Reduces the picture to two tones: dark pixels take the shadow colour and light ones become
// transparent. Pure red, at 76, turns to shadow; pure green, at 150, vanishes into the face.
Picture GreyedPicture(const Picture& picture) {
  Picture grey = picture;
  const std::uint32_t shadow = PixelOfSysColor(COLOR_BTNSHADOW);
  for (std::uint32_t& pixel : grey.pixels) {
    if (pixel == picture.transparent) continue;
    pixel = Luminance(pixel) < 128 ? shadow : picture.transparent;
  }
  return grey;
}

Win32Button::Win32Button(Win32Form& form, TBitBtn& owner, const ButtonValues& values)
    : form_(form),
      owner_(owner),
      id_(form.NextChildId()),
      caption_(values.caption),
      font_(values.font),
      picture_(LoadPicture(values.picture)),
      cursor_(values.cursor),
      isDefault_(values.isDefault),
      keepWhole_(values.keepWhole) {
  // disabledPicture must not be null, since its first character is read; an empty one has the grey
  // form made from picture_, which therefore has to be loaded before.
  disabled_ = *values.disabledPicture != '\0' ? LoadPicture(values.disabledPicture) : GreyedPicture(picture_);
  const Rect& b = values.bounds;
  // For a child window the menu argument carries the control's id.
  hwnd_ = CreateWindowExA(0, "BUTTON", values.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, b.left,
                          b.top, b.width, b.height, form.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          ProgramInstance(), nullptr);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(font_)), FALSE);
  // Added last, once the window exists and both pictures are ready.
  form_.Add(this);
}

Win32Button::~Win32Button() {
  // The form lets go of the button before its window is destroyed.
  form_.Remove(this);
  DestroyWindow(hwnd_);
}

// The upper-cased character after the first single "&", or 0 if there is none. "A&&B&c" skips the
// pair and gives 'C'; an "&" at the very end marks nothing.
char AcceleratorOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') {
      char key[2] = {caption[i + 1], '\0'};
      CharUpperA(key);
      return key[0];
    }
    ++i;  // "&&" is a plain "&"
  }
  return 0;
}

void Win32Button::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetWindowTextA(hwnd_, caption.c_str());
  // The face is drawn by us, so a new caption shows only after a repaint.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

Rect Win32Button::Bounds() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  // GetWindowRect answers in screen coordinates; both corners are mapped to the form's client
  // area, the coordinates SetBounds takes.
  MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return RectFrom(rect);
}

void Win32Button::SetBounds(const Rect& bounds) { MoveWindow(hwnd_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE); }
bool Win32Button::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void Win32Button::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
bool Win32Button::Focused() const { return GetFocus() == hwnd_; }
void Win32Button::SetFocus() { ::SetFocus(hwnd_); }

// The push button's face, with a dark outline around the default button.
void Win32Button::DrawFace(HDC dc, RECT& face, bool pushed) const {
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  if (isDefault_) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    // face is the caller's rectangle: shrinking it keeps the frame, the content and the focus mark
    // inside the outline.
    InflateRect(&face, -1, -1);
  }
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
}

// Picture and caption side by side, centred together; a caption kept whole that is
// too wide comes closer to the picture, then ends in an ellipsis.
void Win32Button::DrawContent(HDC dc, const RECT& face, bool enabled, bool pushed) const {
  const Picture& picture = enabled ? picture_ : disabled_;
  SelectObject(dc, FontOf(font_));
  const SIZE text = CaptionExtent(dc, caption_);
  const int room = face.right - face.left - 2 * kMargin;
  int spacing = picture.Empty() || caption_.empty() ? 0 : kSpacing;
  int textWidth = text.cx;
  if (keepWhole_ && picture.width + spacing + textWidth > room) {
    // With room 100 and a picture of 20, a caption of 78 fits once the spacing drops from 4 to 2.
    // A caption of 90 gets spacing 1 and is cut to 79.
    spacing = std::max(1, room - picture.width - textWidth);
    textWidth = std::min(textWidth, std::max(0, room - picture.width - spacing));
  }
  // A pushed button moves its content one pixel right and down.
  const int shift = pushed ? 1 : 0;
  const int whole = picture.width + spacing + textWidth;
  int x = face.left + (face.right - face.left - whole) / 2 + shift;
  const int middle = (face.top + face.bottom) / 2 + shift;
  if (!picture.Empty()) ShowPicture(dc, picture, x, middle - picture.height / 2);
  x += picture.width + spacing;
  RECT caption{x, middle - text.cy / 2, x + textWidth, middle - text.cy / 2 + text.cy};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, caption_.c_str(), -1, &caption, DT_SINGLELINE | DT_LEFT | DT_VCENTER | (keepWhole_ ? DT_END_ELLIPSIS : 0));
}

void Win32Button::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  // The saved state brings back the font, text colour and background mode that DrawContent
  // changes, so the cached font does not stay selected in the caller's context.
  const int saved = SaveDC(dc);
  DrawFace(dc, face, pushed);
  DrawContent(dc, face, enabled, pushed);
  // Drawn last, over the fresh face: DrawFocusRect inverts, and a second call on the same pixels
  // would remove the mark.
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = face;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  RestoreDC(dc, saved);
}
