#pragma once
// The system's message beeps. Tests install an observer to see which were sounded.
#include <functional>

constexpr unsigned kBeepError = 0x10;
constexpr unsigned kBeepQuestion = 0x20;
constexpr unsigned kBeepWarning = 0x30;
constexpr unsigned kBeepInformation = 0x40;

void MessageBeep(unsigned type);
// Called with the type of every beep; an empty function removes it.
void SetBeepObserver(std::function<void(unsigned)> observer);
