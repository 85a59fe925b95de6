#pragma once
// Text in one of Windows' code pages (the ANSI code page, UTF-8 or any other) as the
// UTF-16 that the "W" calls take, and back. An empty text stays empty; a text that the
// conversion refuses (a malformed one, with MB_ERR_INVALID_CHARS or
// WC_ERR_INVALID_CHARS among the flags) becomes empty too, which no other text of
// at least one character does.
#include <windows.h>

#include <string>

std::wstring WideFromCodePage(const std::string& text, UINT codePage, DWORD flags = 0);
std::string CodePageFromWide(const std::wstring& wide, UINT codePage, DWORD flags = 0);
