#include "controls/MarkupText.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "app/ProgramGlobals.h"
#include "platform/PaintCanvas.h"
#include "text/TextHelpers.h"

namespace {

constexpr char kDegree = '\xB0';
constexpr int kMinimumWidth = 10;
const std::string kSymbolFont = "Symbol";

enum class MarkerKind { Command, Superscript, Subscript, Dot };

struct Marker {
  std::size_t at;
  MarkerKind kind;
};

// The leftmost marker: "°" followed by "(", "^", "," or ".".
std::optional<Marker> FindMarker(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != kDegree) continue;
    switch (text[i + 1]) {
      case '(': return Marker{i, MarkerKind::Command};
      case '^': return Marker{i, MarkerKind::Superscript};
      case ',': return Marker{i, MarkerKind::Subscript};
      case '.': return Marker{i, MarkerKind::Dot};
      default: break;
    }
  }
  return std::nullopt;
}

// Takes the marker's argument from the front of rest: up to the next blank, which is
// removed with it; a dot's argument also ends at a "°", which stays in rest.
std::string TakeArgument(std::string& rest, MarkerKind kind) {
  const std::size_t blank = rest.find(' ');
  if (kind == MarkerKind::Dot) {
    const std::size_t degree = rest.find(kDegree);
    if (degree != std::string::npos && (blank == std::string::npos || degree < blank)) {
      std::string argument = rest.substr(0, degree);
      rest.erase(0, degree);
      return argument;
    }
  }
  if (blank == std::string::npos) return std::exchange(rest, {});
  std::string argument = rest.substr(0, blank);
  rest.erase(0, blank + 1);
  return argument;
}

struct Symbol {
  const char* command;
  char32_t character;
};

// Each symbol as the classic Symbol font encodes it, in Unicode.
constexpr Symbol kSymbols[] = {
    {">=", U'\u2265'},   {"=>", U'\u2265'},    {"=<", U'\u2264'},    {"<=", U'\u2264'},     {"->", U'\u2192'},
    {"<-", U'\u2190'},   {"*", U'\u22C5'},     {"~", U'\u2248'},     {"<>", U'\u2260'},     {"not", U'\u2260'},
    {"+-", U'\u00B1'},   {"quer", U'\u2205'},  {"sum", U'\u03A3'},   {"sqrt", U'\u221A'},   {"copy", U'\u00A9'},
    {"alpha", U'\u03B1'}, {"beta", U'\u03B2'}, {"delta", U'\u0394'}, {"epsilon", U'\u03B5'}, {"eta", U'\u03B7'},
    {"gamma", U'\u03B3'}, {"kappa", U'\u03BA'}, {"lambda", U'\u03BB'}, {"n\xFCh", U'\u03BD'}, {"ohm", U'\u03A9'},
    {"phi", U'\u03D5'},  {"pi", U'\u03C0'},    {"roh", U'\u03C1'},   {"tau", U'\u03C4'},    {"teta", U'\u03D1'},
    {"omega", U'\u03C9'}, {"zeta", U'\u03B6'},
};

char32_t SymbolOf(const std::string& command) {
  for (const Symbol& symbol : kSymbols) {
    if (command == symbol.command) return symbol.character;
  }
  return 0;
}

// "col" + what: a colour or a style for the canvas font.
void ApplyColourCommand(PaintCanvas& canvas, const std::string& what) {
  if (what == "-") {
    canvas.SetFontColor(0x000000);
    canvas.SetFontStyle(0);
    return;
  }
  static const struct {
    const char* name;
    unsigned style;
  } kStyles[] = {{"fett", kBold}, {"kursiv", kItalic}, {"durch", kStrikeOut}, {"_", kUnderline}};
  for (const auto& entry : kStyles) {
    if (what == entry.name) return canvas.SetFontStyle(canvas.Font().style | entry.style);
  }
  static const struct {
    const char* name;
    Color color;
  } kColours[] = {{"rot", 0x0000FF},  {"blau", 0xFF0000},     {"gr\xFCn", 0x008000},
                  {"gelb", 0x00FFFF}, {"wei\xDF", 0xFFFFFF}, {"schwarz", 0x000000}};
  for (const auto& entry : kColours) {
    if (what == entry.name) return canvas.SetFontColor(entry.color);
  }
  canvas.SetFontColor(ColorFromName(what));
}

// One field of a date format: "d", "M" or "y" repeated; 1 or 2 letters give the day or
// month without or with a leading zero, "yy" the year's last two digits, "yyyy" all four.
std::string DateField(char letter, std::size_t count, const std::tm& date) {
  if (letter == 'y') {
    if (count == 2) return IntToPaddedText((date.tm_year + 1900) % 100, 2);
    return IntToPaddedText(date.tm_year + 1900, 4);
  }
  const int value = letter == 'd' ? date.tm_mday : date.tm_mon + 1;
  return count == 2 ? IntToPaddedText(value, 2) : IntToText(value);
}

// Today's local date in DateTextFormat ("dd.MM.yyyy"): every other character stands as
// it is.
std::string CurrentDateText() {
  const std::time_t now = std::time(nullptr);
  const std::tm date = *std::localtime(&now);
  const std::string& format = DateTextFormat;
  std::string text;
  for (std::size_t i = 0; i < format.size();) {
    const char letter = format[i];
    std::size_t count = 1;
    while (i + count < format.size() && format[i + count] == letter) ++count;
    const bool dayOrMonth = (letter == 'd' || letter == 'M') && count <= 2;
    if (dayOrMonth || (letter == 'y' && (count == 2 || count == 4))) {
      text += DateField(letter, count, date);
    } else {
      text.append(count, letter);
    }
    i += count;
  }
  return text;
}

// 2h/3, but never 0, which would ask for the default size instead of a smaller one.
int SmallerHeight(int height) {
  const int smaller = height * 2 / 3;
  if (smaller == 0 && height != 0) return height < 0 ? -1 : 1;
  return smaller;
}

// Draws (or, when not drawing, only measures) the pieces of one line from left to right.
class MarkupWriter {
 public:
  MarkupWriter(PaintCanvas& canvas, bool drawing, int x, int top)
      : canvas_(canvas), drawing_(drawing), x_(x), top_(top) {}
  int X() const { return x_; }

  void Plain(const std::string& text, int gap) {
    if (drawing_) canvas_.TextOut(x_, top_, text);
    x_ += canvas_.TextWidth(text) + gap;
  }

  void Command(const std::string& argument) {
    const std::string command = LowerGerman(argument);
    if (command.compare(0, 3, "col") == 0) return ApplyColourCommand(canvas_, command.substr(3));
    if (const char32_t symbol = SymbolOf(command)) return SymbolCharacter(symbol);
    const std::string text = command == "date" ? CurrentDateText() : command;
    if (drawing_) canvas_.TextOut(x_ + 2, top_, text);
    x_ += canvas_.TextWidth(text) + 3;
  }

  void Superscript(const std::string& argument) {
    Smaller(argument, 1, -(std::abs(canvas_.Font().height) / 4));
  }

  void Subscript(const std::string& argument) {
    Smaller(argument, 0, 2 * std::abs(canvas_.Font().height) / 5);
  }

  // The word with a small filled ellipse in the font colour centred on its top edge.
  void Dot(const std::string& argument) {
    const int w = canvas_.TextWidth(TrimText(argument)) + 1;
    const int d = std::max(1, (std::abs(canvas_.Font().height) + 3) / 10);
    if (drawing_) {
      canvas_.TextOut(x_, top_, argument);
      canvas_.SetBrush(BrushStyle::Solid);
      canvas_.SetPenColor(canvas_.Font().color);
      canvas_.SetBrushColor(canvas_.Font().color);
      canvas_.Ellipse(x_ + (w - d) / 2, top_ - 1, x_ + (w + d) / 2, top_ + d);
      canvas_.SetBrush(BrushStyle::Clear);
    }
    x_ += w;
  }

 private:
  // Drawn in the font named "Symbol" when the system has one holding the character,
  // else in the current font; measured in the same one.
  void SymbolCharacter(char32_t symbol) {
    const bool symbolFont = SystemFontHolds(kSymbolFont, symbol);
    const std::string name = canvas_.Font().name;
    if (symbolFont) canvas_.SetFontName(kSymbolFont);
    if (drawing_) canvas_.TextOut(x_ + 2, top_, symbol);
    x_ += canvas_.TextWidth(symbol) + 3;
    if (symbolFont) canvas_.SetFontName(name);
  }

  void Smaller(const std::string& argument, int dx, int dy) {
    const int height = canvas_.Font().height;
    canvas_.SetFontHeight(SmallerHeight(height));
    if (drawing_) canvas_.TextOut(x_ + dx, top_ + dy, argument);
    x_ += canvas_.TextWidth(argument) + 2;
    canvas_.SetFontHeight(height);
  }

  PaintCanvas& canvas_;
  const bool drawing_;
  int x_;
  const int top_;
};

}  // namespace

void DrawMarkupText(PaintCanvas& canvas, int x, int y, const std::string& text, int& width) {
  MarkupWriter writer(canvas, width >= 0, x, y + 2);
  std::string rest = text;
  while (const std::optional<Marker> marker = FindMarker(rest)) {
    if (marker->at > 0) writer.Plain(rest.substr(0, marker->at), 2);
    rest.erase(0, marker->at + 2);
    const std::string argument = TakeArgument(rest, marker->kind);
    switch (marker->kind) {
      case MarkerKind::Command: writer.Command(argument); break;
      case MarkerKind::Superscript: writer.Superscript(argument); break;
      case MarkerKind::Subscript: writer.Subscript(argument); break;
      case MarkerKind::Dot: writer.Dot(argument); break;
    }
  }
  if (!rest.empty()) writer.Plain(rest, 0);
  width = std::max(writer.X() - x, kMinimumWidth);
}

int MarkupTextWidth(PaintCanvas& canvas, const std::string& text) {
  int width = -1;
  DrawMarkupText(canvas, 0, 0, text, width);
  return width;
}

int MarkupLineHeight(const PaintCanvas& canvas, const std::string& text) {
  int height = canvas.TextHeight(text.empty() ? "A" : text);
  if (Contains("\xB0,", text)) height += std::abs(canvas.Font().height) / 5 + 1;
  if (Contains("\xB0.", text)) height += 2;
  return std::max(height, 5);
}
