#pragma once
// The Windows headers as the widgetset includes them: ANSI calls, no min and max
// macros, and no TextOut macro, which would rename the canvas's own TextOut.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef TextOut
#undef DrawText
#undef MessageBox

#include <string>

#include "platform/Geometry.h"
#include "text/TextHelpers.h"

// Our colours are 0x00BBGGRR, as a COLORREF is; system colours are resolved first.
COLORREF ColorRefOf(Color color);
// A Windows-1252 text as UTF-16, for the Unicode calls.
std::wstring WideFromCp1252(const std::string& text);
std::wstring WideFromUtf8(const std::string& utf8);
RECT RectOf(const Rect& rect);
Rect RectFrom(const RECT& rect);
