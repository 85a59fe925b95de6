/*
 * Converts text between a code page and UTF-16 by passing explicit lengths, so a zero character
 * inside the text is converted like the rest and no terminator is counted.
 */
#include "platform/windows/CodePages.h"

// Each conversion asks for the size first, then converts into a buffer of that size.
std::wstring WideFromCodePage(const std::string& text, UINT codePage, DWORD flags) {
  // The Windows call treats a length of 0 as an error.
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), size) != size) return {};
  return wide;
}

std::string CodePageFromWide(const std::wstring& wide, UINT codePage, DWORD flags) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  // A differing second count is a failure, never a partly filled text.
  if (WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), size, nullptr, nullptr) != size) return {};
  return text;
}
