/*
 * Converts between the program's colour numbers and Qt's colours, reading the palette anew on each
 * call so that a changed palette shows at the next lookup.
 */
#include "platform/qt/QtColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// System colour n (0..24) and the palette role that plays its part here.
constexpr QPalette::ColorRole kRoles[25] = {
    QPalette::Button,      QPalette::Window,          QPalette::Highlight,  QPalette::Mid,
    QPalette::Button,      QPalette::Base,            QPalette::Shadow,     QPalette::ButtonText,
    QPalette::WindowText,  QPalette::HighlightedText, QPalette::Button,     QPalette::Button,
    QPalette::Mid,         QPalette::Highlight,       QPalette::HighlightedText, QPalette::Button,
    QPalette::Dark,        QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
    QPalette::Light,       QPalette::Shadow,          QPalette::Midlight,   QPalette::ToolTipText,
    QPalette::ToolTipBase,
};

}  // namespace

QColor ResolveColor(Color color) {
  if ((color & 0xFF000000u) == 0x80000000u) {
    // 0x80000005 gives n = 5 and so the Base role; from n = 25 on there is no role, and the answer
    // is black.
    const Color n = color & 0xFFFFFFu;
    if (n < std::size(kRoles)) return QGuiApplication::palette().color(QPalette::Active, kRoles[n]);
    return Qt::black;
  }
  // Red is the lowest byte: 0x000000FF is pure red, 0x00FF0000 pure blue.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// Alpha is dropped and the top byte stays 0, so the result is never taken for a system colour.
Color ColorValue(const QColor& color) {
  return static_cast<Color>(color.red()) | static_cast<Color>(color.green()) << 8 |
         static_cast<Color>(color.blue()) << 16;
}
