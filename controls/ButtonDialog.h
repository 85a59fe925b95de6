#pragma once
// The program's own message box: a system icon, a text and a row of buttons chosen
// by flag bits, each with a German caption, a picture and a result number.
#include <cstdint>

#include "text/ReadableText.h"

// Kinds: 0 warning, 1 error, 2 information, 3 confirmation; others show information
// without a sound.
// Button flags (only the low eight bits count), left to right in this order:
constexpr std::uint16_t kButtonYes = 0x01;     // "&Ja", 6
constexpr std::uint16_t kButtonOk = 0x04;      // "&Ok", 1
constexpr std::uint16_t kButtonNo = 0x02;      // "&Nein", 7
constexpr std::uint16_t kButtonAll = 0x80;     // "A&lle", 8
constexpr std::uint16_t kButtonIgnore = 0x40;  // "&Ignorieren", 5
constexpr std::uint16_t kButtonRetry = 0x20;   // "&Wiederholen", 4
constexpr std::uint16_t kButtonAbort = 0x10;   // "&Abbrechen", 3
constexpr std::uint16_t kButtonCancel = 0x08;  // "A&bbrechen", 2

// What the dialog's plain label shows of a text: lines broken at CR LF, CR or LF, "&&"
// as "&" and a single "&" taken as an accelerator marker.
ReadableText LabelText(const ReadableText& text);

// Shows the dialog modally and returns the result number of the button that closed
// it, or 2 when the window's close box closed it.
std::uint16_t ShowButtonDialog(const ReadableText& text, std::uint8_t kind, std::uint16_t buttons);
