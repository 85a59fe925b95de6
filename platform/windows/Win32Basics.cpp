/*
 * Converts colours, texts and rectangles between the widgetset's forms and those the Windows calls
 * take.
 */
#include "platform/windows/Win32.h"

#include "platform/SystemColors.h"
#include "platform/windows/CodePages.h"
#include "text/Cp1252.h"

// The mask clears the top byte, leaving plain 0x00BBGGRR.
COLORREF ColorRefOf(Color color) { return static_cast<COLORREF>(ResolvedColor(color) & 0xFFFFFFu); }

std::wstring WideFromCp1252(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  // Through unsigned char, so that 0x80 to 0xFF stay positive codes.
  for (const char c : text) wide.push_back(static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
  return wide;
}

std::wstring WideFromUtf8(const std::string& utf8) { return WideFromCodePage(utf8, CP_UTF8); }

RECT RectOf(const Rect& rect) { return {rect.left, rect.top, rect.Right(), rect.Bottom()}; }

Rect RectFrom(const RECT& rect) {
  // Edges 10 and 30 give width 20.
  return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
          static_cast<int>(rect.bottom - rect.top)};
}
