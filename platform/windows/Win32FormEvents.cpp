// What a form's window hears: keys before they are dispatched, and its messages.
#include "platform/windows/Win32Widgetset.h"

namespace {

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsTabKey(const MSG& msg) {
  return (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_TAB;
}

}  // namespace

// Tab moves between the buttons as in a dialog; every character goes to the form
// first, then Return presses its button and Escape closes it where it may.
bool Win32Form::PreTranslate(const MSG& msg) {
  if (IsTabKey(msg)) {
    if (msg.message == WM_KEYDOWN && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) IsDialogMessageA(hwnd_, const_cast<MSG*>(&msg));
    return true;
  }
  if (msg.message != WM_CHAR) return false;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return true;
  TypeCharacter(static_cast<char>(msg.wParam & 0xFF));
  return true;
}

void Win32Form::TypeCharacter(char key) {
  owner_.KeyTyped(key);
  if (!Alive(this)) return;
  if (key == '\r') {
    PressReturn();
  } else if (key == '\x1b' && escapeCloses_ && inModal_) {
    Close();
  }
}

void Win32Form::PressReturn() {
  HWND focus = GetFocus();
  for (Win32Button* button : buttons_) {
    const bool chosen = returnPressesFocused_ ? button->Handle() == focus : button->IsDefault();
    if (chosen && IsWindowEnabled(button->Handle()) && IsWindowVisible(button->Handle())) {
      button->Owner().Click();
      return;
    }
  }
}

Win32Button* Win32Form::ButtonOf(int id) {
  for (Win32Button* button : buttons_) {
    if (button->Id() == id) return button;
  }
  return nullptr;
}

Win32GraphicControl* Win32Form::ControlAt(POINT client) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->Clickable() && (*it)->Bounds().Contains({static_cast<int>(client.x), static_cast<int>(client.y)}))
      return *it;
  }
  return nullptr;
}

bool Win32Form::SetCursorOver(HWND child) {
  bool hand = false;
  if (child == hwnd_) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hwnd_, &at);
    Win32GraphicControl* control = ControlAt(at);
    hand = control != nullptr && control->Cursor() == MouseCursor::HandPoint;
  } else {
    for (Win32Button* button : buttons_) {
      if (button->Handle() == child) hand = button->Cursor() == MouseCursor::HandPoint;
    }
  }
  if (!hand) return false;
  ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
  return true;
}

void Win32Form::Resized(int width, int height) {
  for (Win32PaintBox* box : boxes_) {
    if (box->FillsForm()) box->FitTo(width, height);
  }
}

// The graphic controls drawn over the background, each in its own coordinates and
// clipped to its bounds.
void Win32Form::PaintControls() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd_, &paint);
  for (Win32GraphicControl* control : controls_) {
    if (!control->Shown()) continue;
    RECT bounds = RectOf(control->Bounds()), overlap{};
    if (IntersectRect(&overlap, &bounds, &paint.rcPaint)) control->Paint(dc);
  }
  EndPaint(hwnd_, &paint);
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      CloseBoxed();
      return 0;
    case WM_ERASEBKGND: {
      RECT rect{};
      GetClientRect(hwnd_, &rect);
      FillRect(reinterpret_cast<HDC>(wParam), &rect, BackgroundBrush());
      return 1;
    }
    case WM_PAINT:
      PaintControls();
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), ColorRefOf(color_));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(BackgroundBrush());
    case WM_SIZE:
      if (fixed_ && (wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED)) PostMessageA(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
      if (wParam != SIZE_MINIMIZED) Resized(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO:
      if (fixed_) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {fixedOuter_.width, fixedOuter_.height};
        info->ptMaxTrackSize = info->ptMinTrackSize;
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_NEXTDLGCTL: {
      HWND next = lParam != 0 ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
      if (next != nullptr) ::SetFocus(next);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && SetCursorOver(reinterpret_cast<HWND>(wParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (Win32Button* button = ButtonOf(static_cast<int>(wParam))) {
        button->Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (Win32Button* button = ButtonOf(LOWORD(wParam))) button->Owner().Click();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      pressed_ = ControlAt(at);
      if (pressed_ != nullptr) SetCapture(hwnd_);
      return 0;
    }
    case WM_LBUTTONUP: {
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      Win32GraphicControl* pressed = pressed_;
      pressed_ = nullptr;
      if (GetCapture() == hwnd_) ReleaseCapture();
      if (pressed != nullptr && ControlAt(at) == pressed) pressed->Owner().Clicked();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}
