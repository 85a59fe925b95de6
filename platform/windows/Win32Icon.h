#pragma once
#include "platform/Icon.h"
#include "platform/windows/Win32.h"

// The icon as Windows holds it: the title bar's small picture and the large one.
struct TIcon::Data {
  HICON large = nullptr;
  HICON small = nullptr;
};
