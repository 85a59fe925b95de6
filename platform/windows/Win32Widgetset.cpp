// The Win32 widgetset: the factories of the peers and the services of Widgetset.h.
#include <algorithm>
#include <cctype>

#include "platform/TextPainter.h"
#include "platform/windows/Win32Widgetset.h"
#include "text/Cp1252.h"

namespace {

// The cast throws std::bad_cast if the peer is of another widgetset. The form's own peer has to
// exist before a component is made on it.
Win32Form& FormOf(TForm& owner) { return dynamic_cast<Win32Form&>(owner.Peer()); }

// Compares byte by byte without regard to case, so "arial" matches "Arial". The casts to unsigned
// char are needed because std::tolower is undefined for negative values, which bytes above 127 can
// be.
bool SameFace(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

LPCSTR IconName(StandardIcon icon) {
  switch (icon) {
    case StandardIcon::Warning:
      return IDI_WARNING;
    case StandardIcon::Error:
      return IDI_ERROR;
    case StandardIcon::Information:
      return IDI_INFORMATION;
    case StandardIcon::Question:
      return IDI_QUESTION;
  }
  // Reached by a value that matches none of the cases above.
  return IDI_APPLICATION;
}

// A memory device context drawing into a 32-bit top-down DIB section of its own.
struct TextSurface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ before = nullptr;
  std::uint32_t* bits = nullptr;

  TextSurface(int width, int height) {
    // If the picture cannot be made, bits stays null; RenderText tests that before it draws.
    bitmap = MakeTopDownPicture(width, height, bits);
    before = SelectObject(dc, bitmap);
  }
  ~TextSurface() {
    // GDI does not delete a bitmap that is still selected into a device context, so the earlier
    // one goes back in first.
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// White on black gives each pixel's coverage; the colour is laid on premultiplied.
std::uint32_t Covered(std::uint32_t drawn, COLORREF color) {
  // The strongest channel counts as the coverage, as smoothed text may differ between channels.
  // With 0x808080 drawn and a colour of RGB(200, 0, 0), the coverage is 128, red becomes (200 *
  // 128 + 127) / 255 = 100, and the pixel is 0x80640000. Adding 127 rounds to the nearest value.
  const std::uint32_t cover = std::max({(drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF});
  const auto part = [cover](std::uint32_t channel) { return (channel * cover + 127) / 255; };
  return (cover << 24) | (part(GetRValue(color)) << 16) | (part(GetGValue(color)) << 8) | part(GetBValue(color));
}

// Keeps no data of its own, so a single instance serves all forms. Components that need a window
// or a place on the form get the form's peer through FormOf; a timer needs neither and ignores its
// form.
class Win32Widgetset : public Widgetset {
 public:
  std::unique_ptr<FormPeer> MakeForm(TForm& owner, const FormValues& values) override {
    return std::make_unique<Win32Form>(owner, values);
  }
  std::unique_ptr<PaintBoxPeer> MakePaintBox(TForm& owner, TPaintBox& box, const PaintBoxValues& values) override {
    return std::make_unique<Win32PaintBox>(FormOf(owner), box, values);
  }
  std::unique_ptr<TimerPeer> MakeTimer(TForm&, TTimer& timer, const TimerValues& values) override {
    return std::make_unique<Win32Timer>(timer, values);
  }
  std::unique_ptr<ButtonPeer> MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) override {
    return std::make_unique<Win32Button>(FormOf(owner), button, values);
  }
  std::unique_ptr<ControlPeer> MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                  const ControlValues& values) override {
    return std::make_unique<Win32GraphicControl>(FormOf(owner), control, values);
  }
  std::unique_ptr<ControlPeer> MakeLabel(TForm& owner, const char* name, Point topLeft,
                                         const ReadableText& text) override;
  std::unique_ptr<ControlPeer> MakeImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon) override;
  std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() override { return MakeGdiMeasuringCanvas(); }
  bool FontHolds(const std::string& face, char32_t character) override;
  Size TextExtent(const FontSpec& font, const std::string& text) override;
  void RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                  TextPicture& picture) override;
  // The low byte is the index GetSysColor takes; the bits above it are dropped.
  Color SystemColor(Color systemColor) override { return static_cast<Color>(GetSysColor(systemColor & 0xFF)); }
  void Beep(unsigned type) override { ::MessageBeep(type); }
  std::optional<Size> PrimaryScreenSize() override { return Win32PrimaryScreenSize(); }
  std::optional<ScreenMode> PrimaryScreenMode() override { return Win32PrimaryScreenMode(); }
  Size VirtualScreenSize() override { return Win32VirtualScreenSize(); }
  // Windows tells a program where its windows are.
  bool WindowPositionsKnown() override { return true; }
  TIcon ApplicationIcon() override { return Win32ApplicationIcon(); }
  void CallSoon(std::function<void()> fn) override { Win32CallSoon(std::move(fn)); }
  void TerminateApplication(int exitCode) override { Win32Terminate(exitCode); }
  ReadableText DefaultApplicationTitle(const std::string& executableFileName) override {
    return Win32DefaultApplicationTitle(executableFileName);
  }
  void ShowPlainMessage(const ReadableText& text, const ReadableText& title) override {
    // The active window becomes the owner and is disabled while the message is up; with none
    // active, the box has no owner. The ANSI call needs the texts in Windows-1252.
    MessageBoxA(GetActiveWindow(), Cp1252FromUtf8(text.Utf8()).c_str(), Cp1252FromUtf8(title.Utf8()).c_str(),
                MB_OK);
  }
};

// The label's size is its text's, lines broken at "\n", in the form's font.
std::unique_ptr<ControlPeer> Win32Widgetset::MakeLabel(TForm& owner, const char*, Point topLeft,
                                                       const ReadableText& readable) {
  const std::string text = Cp1252FromUtf8(readable.Utf8());
  Win32Form& form = FormOf(owner);
  HFONT font = FontOf(form.Font());
  HDC dc = GetDC(form.Handle());
  // Measured in the very font the control gets below; with another one the text could be cut off
  // or broken differently.
  HGDIOBJ before = SelectObject(dc, font);
  RECT size{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only sets the rectangle. DT_NOPREFIX here and SS_NOPREFIX on the
  // control go together: both take an "&" as an ordinary character, so the width measured is the
  // width shown.
  DrawTextA(dc, text.c_str(), -1, &size, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, before);
  ReleaseDC(form.Handle(), dc);
  HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, topLeft.x,
                               topLeft.y, size.right, size.bottom, form.Handle(), nullptr, ProgramInstance(), nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return std::make_unique<Win32Static>(form, label);
}

std::unique_ptr<ControlPeer> Win32Widgetset::MakeImage(TForm& owner, const char*, Point topLeft, StandardIcon icon) {
  Win32Form& form = FormOf(owner);
  HWND image = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, topLeft.x, topLeft.y, 32, 32,
                               form.Handle(), nullptr, ProgramInstance(), nullptr);
  // An icon loaded without an instance is a shared one of the system's, so nobody has to destroy
  // it.
  SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IconName(icon))), 0);
  return std::make_unique<Win32Static>(form, image);
}

// The system must not stand in another face for the one asked for.
bool Win32Widgetset::FontHolds(const std::string& face, char32_t character) {
  const std::wstring drawn = DrawnCharacter(face, character);
  // The glyph query below takes one UTF-16 unit, so a character that needs a surrogate pair counts
  // as not held.
  if (drawn.size() != 1) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, FontOf(face, -kDefaultFontPixels, 0));
  char used[LF_FACESIZE] = {};
  // GDI silently picks a substitute for a face it lacks; this gives the name of the face really
  // selected, to compare with the one asked for.
  GetTextFaceA(dc, LF_FACESIZE, used);
  // The same value GGI_MARK_NONEXISTING_GLYPHS writes for a missing glyph, so a query that fails
  // or is skipped also reads as "not held".
  WORD glyph = 0xFFFF;
  const bool same = SameFace(used, face);
  if (same) GetGlyphIndicesW(dc, drawn.c_str(), 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, before);
  DeleteDC(dc);
  return same && glyph != 0xFFFF;
}

// Measures the same UTF-16 text that RenderText draws, so the picture made to this size fits it.
// The size stays 0 x 0 if the measuring fails.
Size Win32Widgetset::TextExtent(const FontSpec& font, const std::string& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, FontOf(font));
  const std::wstring wide = DrawnText(font.name, text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, before);
  DeleteDC(dc);
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// With a background the text is drawn in its real colours and each pixel comes out opaque. Without
// one it is drawn white on black, and Covered turns the brightness into premultiplied alpha.
void Win32Widgetset::RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                                TextPicture& picture) {
  const Size extent = TextExtent(font, text);
  picture.width = extent.width;
  picture.height = extent.height;
  // Zeroed pixels are fully transparent: if the surface cannot be made, the caller gets a blank
  // picture of the right size. The cast makes the multiplication run in size_t rather than int.
  picture.pixels.assign(static_cast<std::size_t>(extent.width) * extent.height, 0);
  // A text without width or height ends here, as there is no bitmap to make.
  if (picture.pixels.empty()) return;
  TextSurface surface(extent.width, extent.height);
  if (surface.bits == nullptr) return;
  const COLORREF ink = ColorRefOf(color);
  const COLORREF paper = background != nullptr ? ColorRefOf(*background) : RGB(0, 0, 0);
  SelectObject(surface.dc, FontOf(font));
  SetBkMode(surface.dc, OPAQUE);
  SetBkColor(surface.dc, paper);
  SetTextColor(surface.dc, background != nullptr ? ink : RGB(255, 255, 255));
  const std::wstring wide = DrawnText(font.name, text);
  RECT all{0, 0, extent.width, extent.height};
  // ETO_OPAQUE fills the whole rectangle with the paper colour first, so pixels the glyphs leave
  // untouched have a defined value too.
  ExtTextOutW(surface.dc, 0, 0, ETO_OPAQUE, &all, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
  // GDI may hold drawing calls back in a batch; they must be carried out before the bits are read
  // directly.
  GdiFlush();
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // The top byte is not part of the colour GDI draws, so it is masked off and the alpha set
    // here.
    const std::uint32_t drawn = surface.bits[i] & 0xFFFFFF;
    picture.pixels[i] = background != nullptr ? (0xFF000000u | drawn) : Covered(drawn, ink);
  }
}

}  // namespace

// Made at the first call and kept until the program ends, so callers may hold on to the reference.
Widgetset& BuiltInWidgetset() {
  static Win32Widgetset widgetset;
  return widgetset;
}
