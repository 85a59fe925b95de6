/*
 * Draws and measures text, ellipses and rectangles through a GDI device context, either one passed
 * in or a memory context of its own. Fonts come from a cache shared by the whole program, and the
 * canvas keeps its current one selected so that measuring needs no setup. Text becomes UTF-16
 * according to the face, by the same conversion for measuring and drawing, so widths agree with
 * what appears. Colours, pens and brushes are set up anew for each drawing call, and a canvas that
 * only measures returns before any of that.
 */
#include <map>
#include <tuple>

#include "platform/windows/Win32Widgetset.h"

namespace {

// Changes A to Z only, whatever the locale; other bytes stay as they are.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A character as UTF-16: one unit, or a surrogate pair above the basic plane.
std::wstring Utf16Of(char32_t character) {
  // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
  if (character < 0x10000) return std::wstring(1, static_cast<wchar_t>(character));
  const char32_t v = character - 0x10000;
  return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace

bool IsSymbolFace(const std::string& name) { return LowerAscii(name) == "symbol"; }

// Looks the font up by face, height and style and creates it on first use. The cache keeps the
// handle, so callers must not delete it.
HFONT FontOf(const std::string& name, int height, unsigned style) {
  static std::map<std::tuple<std::string, int, unsigned>, HFONT> fonts;
  // Replaced before the key is made, so 0 and the default height share one entry. A negative
  // height asks for the character height, a positive one for the whole cell.
  if (height == 0) height = -kDefaultFontPixels;
  const auto key = std::make_tuple(LowerAscii(name), height, style);
  const auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  // The symbol face has to be asked for with its own character set, or Windows may substitute
  // another font.
  const DWORD charset = IsSymbolFace(name) ? SYMBOL_CHARSET : DEFAULT_CHARSET;
  HFONT font = CreateFontA(height, 0, 0, 0, (style & kBold) != 0 ? FW_BOLD : FW_NORMAL, (style & kItalic) != 0,
                           (style & kUnderline) != 0, (style & kStrikeOut) != 0, charset, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
  fonts.emplace(key, font);
  return font;
}

HFONT FontOf(const FontSpec& font) { return FontOf(font.name, -font.pixels, 0); }

// The symbol face holds its Greek letters at the plain codes, and a character of the
// private area U+F020..U+F0FF names the same code.
std::wstring DrawnText(const std::string& face, const std::string& text) {
  if (!IsSymbolFace(face)) return WideFromCp1252(text);
  std::wstring wide;
  // Through unsigned char, so that 0xE1 becomes 0x00E1 and not a sign-extended 0xFFE1.
  for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::wstring DrawnCharacter(const std::string& face, char32_t character) {
  // U+F061 becomes 0x61, the code DrawnText gives for "a".
  if (IsSymbolFace(face) && character >= 0xF020 && character <= 0xF0FF) character -= 0xF000;
  return Utf16Of(character);
}

GdiCanvas::GdiCanvas(HDC dc, bool measureOnly) : dc_(dc), measureOnly_(measureOnly) {
  // Without a context given, the canvas makes a memory context and deletes it itself.
  if (dc_ == nullptr) {
    dc_ = CreateCompatibleDC(nullptr);
    ownDc_ = true;
  }
  fontBefore_ = SelectObject(dc_, FontOf(Font().name, Font().height, Font().style));
}

GdiCanvas::~GdiCanvas() {
  // The former font goes back first, so the context no longer holds a cached font when it is
  // deleted or returns to its owner.
  SelectObject(dc_, fontBefore_);
  if (ownDc_) DeleteDC(dc_);
}

void GdiCanvas::FontChanged() { SelectObject(dc_, FontOf(Font().name, Font().height, Font().style)); }

int GdiCanvas::TextWidth(const std::string& text) const {
  const std::wstring wide = DrawnText(Font().name, text);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

int GdiCanvas::TextWidth(char32_t character) const {
  const std::wstring wide = DrawnCharacter(Font().name, character);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

// The height of the character cell, as the text measures.
int GdiCanvas::TextHeight(const std::string& text) const {
  // An empty text is measured as "W", so that an empty line still has a height.
  const std::wstring wide = DrawnText(Font().name, text.empty() ? std::string("W") : text);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cy;
}

void GdiCanvas::PrepareText() {
  SetTextColor(dc_, ColorRefOf(Font().color));
  // TA_NOUPDATECP makes the text start at the x and y passed, not at the context's current
  // position.
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // A solid brush also fills the cells behind the text; otherwise what lies beneath shows through.
  if (Brush() == BrushStyle::Solid) {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorRefOf(BrushColor()));
  } else {
    SetBkMode(dc_, TRANSPARENT);
  }
}

// Every text goes through the Unicode call: a Windows-1252 text reads the same, and
// the symbol face needs it.
void GdiCanvas::DrawWide(int x, int y, const std::wstring& text) {
  if (measureOnly_) return;
  PrepareText();
  ::TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void GdiCanvas::TextOut(int x, int y, const std::string& text) { DrawWide(x, y, DrawnText(Font().name, text)); }

void GdiCanvas::TextOut(int x, int y, char32_t character) {
  DrawWide(x, y, DrawnCharacter(Font().name, character));
}

// Hands out the pen and brush already selected. Each call needs a ShapeDone, with the brush style
// unchanged in between, since that style decides whether the brush is deleted.
void GdiCanvas::PrepareShape(HPEN& pen, HBRUSH& brush) {
  pen = CreatePen(PS_SOLID, 1, ColorRefOf(PenColor()));
  brush = Brush() == BrushStyle::Solid ? CreateSolidBrush(ColorRefOf(BrushColor()))
                                       : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  SelectObject(dc_, pen);
  SelectObject(dc_, brush);
}

void GdiCanvas::ShapeDone(HPEN pen, HBRUSH brush) {
  // Stock objects take their place first, because GDI objects must not be deleted while selected.
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  DeleteObject(pen);
  if (Brush() == BrushStyle::Solid) DeleteObject(brush);
}

void GdiCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (measureOnly_) return;
  HPEN pen;
  HBRUSH brush;
  PrepareShape(pen, brush);
  ::Ellipse(dc_, x1, y1, x2, y2);
  ShapeDone(pen, brush);
}

// GDI leaves out the right and bottom edges: 0, 0, 10, 10 covers pixels 0 to 9.
void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (measureOnly_) return;
  HPEN pen;
  HBRUSH brush;
  PrepareShape(pen, brush);
  ::Rectangle(dc_, x1, y1, x2, y2);
  ShapeDone(pen, brush);
}

std::unique_ptr<PaintCanvas> MakeGdiMeasuringCanvas() { return std::make_unique<GdiCanvas>(nullptr, true); }
