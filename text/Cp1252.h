#pragma once
// Windows-1252 is the program's own text encoding: every text of the program's own
// (messages, captions, settings) holds one byte per character in this code page.
// These routines convert at the boundary to UTF-8 and to Qt (UTF-16). Names of the
// system (paths, parameters, environment values) are no such texts and never pass
// through here: see ReadableText.
#include <string>

// The Unicode code point of one Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number,
// so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

// Whole texts to and from UTF-8. Characters that Windows-1252 cannot hold become "?";
// a malformed UTF-8 sequence counts as one such character per byte.
std::string Utf8FromCp1252(const std::string& text);
std::string Cp1252FromUtf8(const std::string& utf8);

// Decodes the UTF-8 character that starts at utf8[pos]; advances pos past it.
// Returns U+FFFD for a malformed sequence (pos then moves one byte on): a stray or
// cut-off byte, an overlong form ("\xC0\xAF" is no "/"), a surrogate (U+D800 to
// U+DFFF) or a code point above U+10FFFF.
char32_t DecodeUtf8(const std::string& utf8, std::size_t& pos);
