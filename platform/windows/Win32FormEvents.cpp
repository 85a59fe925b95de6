// What a form's window hears: keys before they are dispatched, and its messages.
#include "platform/windows/Win32Widgetset.h"

namespace {

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsTabKey(const MSG& msg) {
  return (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_TAB;
}

}  // namespace

// Tab moves between the buttons as in a dialog; every character goes to the form
// first, then Return presses its button and Escape closes it where it may. Alt with a
// button's accelerator presses that button; other Alt letters go on to the system.
bool Win32Form::PreTranslate(const MSG& msg) {
  if (IsTabKey(msg)) {
    if (msg.message == WM_KEYDOWN && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) IsDialogMessageA(hwnd_, const_cast<MSG*>(&msg));
    return true;
  }
  if (msg.message == WM_SYSCHAR) return !KeyHeld(VK_CONTROL) && PressAccelerator(static_cast<char>(msg.wParam & 0xFF));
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

bool Win32Form::PressAccelerator(char key) {
  const char wanted = AcceleratorOf(std::string{'&', key});
  if (wanted == 0) return false;
  for (Win32Button* button : buttons_) {
    if (AcceleratorOf(button->Caption()) == wanted && IsWindowEnabled(button->Handle()) &&
        IsWindowVisible(button->Handle())) {
      button->Owner().Click();
      return true;
    }
  }
  return false;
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

// The messages of the window itself: closing, painting, size and activation.
bool Win32Form::HandleWindow(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      CloseBoxed();
      return true;
    case WM_ERASEBKGND: {
      RECT rect{};
      GetClientRect(hwnd_, &rect);
      FillRect(reinterpret_cast<HDC>(wParam), &rect, BackgroundBrush());
      result = 1;
      return true;
    }
    case WM_PAINT:
      PaintControls();
      return true;
    case WM_SIZE:
      // A form of fixed size is never left minimised or maximised.
      if (fixed_ && (wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED)) PostMessageA(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
      if (wParam != SIZE_MINIMIZED) Resized(LOWORD(lParam), HIWORD(lParam));
      return true;
    case WM_GETMINMAXINFO:
      if (!fixed_) return false;
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {fixedOuter_.width, fixedOuter_.height};
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {fixedOuter_.width, fixedOuter_.height};
      return true;
    case WM_ACTIVATE:
      return Activated(LOWORD(wParam) != WA_INACTIVE);
    case WM_QUERYENDSESSION:
      result = TRUE;  // the settings are kept at WM_ENDSESSION, without asking
      return true;
    case WM_ENDSESSION:
      if (wParam != 0) SessionEnding();
      return true;
    default:
      return false;
  }
}

// The focus goes back to the child that had it when the form was left.
bool Win32Form::Activated(bool active) {
  HWND focus = GetFocus();
  if (!active) {
    if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
    return false;
  }
  if (lastFocus_ == nullptr || !IsWindow(lastFocus_) || !IsChild(hwnd_, lastFocus_)) return false;
  ::SetFocus(lastFocus_);
  return true;
}

// The messages about the buttons and labels on the form.
bool Win32Form::HandleChildren(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), ColorRefOf(color_));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      result = reinterpret_cast<LRESULT>(BackgroundBrush());
      return true;
    case WM_NEXTDLGCTL: {
      HWND next = lParam != 0 ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
      if (next != nullptr) ::SetFocus(next);
      return true;
    }
    case WM_SETCURSOR:
      result = TRUE;
      return LOWORD(lParam) == HTCLIENT && SetCursorOver(reinterpret_cast<HWND>(wParam));
    case WM_DRAWITEM:
      if (Win32Button* button = ButtonOf(static_cast<int>(wParam))) {
        button->Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
      }
      return false;
    case WM_COMMAND:
      // An owner-drawn button reports the second click of a quick pair as a double
      // click, not as a click: each of the two is a click of the user's.
      if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != BN_DOUBLECLICKED) return false;
      if (Win32Button* button = ButtonOf(LOWORD(wParam))) button->Owner().Click();
      return true;
    default:
      return false;
  }
}

// A graphic control is clicked where the button goes down and up on it.
bool Win32Form::HandleMouse(UINT message, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONUP) return false;
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (message == WM_LBUTTONDOWN) {
    pressed_ = ControlAt(at);
    if (pressed_ != nullptr) SetCapture(hwnd_);
    return true;
  }
  Win32GraphicControl* pressed = pressed_;
  pressed_ = nullptr;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (pressed != nullptr && ControlAt(at) == pressed) pressed->Owner().Clicked();
  return true;
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleWindow(message, wParam, lParam, result) || HandleChildren(message, wParam, lParam, result) ||
      HandleMouse(message, lParam))
    return result;
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}
