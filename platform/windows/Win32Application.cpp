// The application object, its message loop and window classes, the screens and the
// main icon.
#include <deque>

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/windows/Win32Icon.h"
#include "platform/windows/Win32Widgetset.h"
#include "text/ReadableText.h"

namespace {

template <typename Peer>
LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<Peer*>(create->lpCreateParams)->Adopt(hwnd);
  }
  auto* peer = reinterpret_cast<Peer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (peer == nullptr || message == WM_NCCREATE) return DefWindowProcA(hwnd, message, wParam, lParam);
  return peer->Handle(message, wParam, lParam);
}

// Functions to run soon, one for each message posted to the hidden window.
std::deque<std::function<void()>>& Soon() {
  static std::deque<std::function<void()>> soon;
  return soon;
}

constexpr UINT kRunSoon = WM_APP + 1;

LRESULT CALLBACK CallsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunSoon) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (Soon().empty()) return 0;
  const std::function<void()> fn = std::move(Soon().front());
  Soon().pop_front();
  if (fn) fn();
  return 0;
}

void RegisterClass(const char* name, WNDPROC proc, HICON icon) {
  WNDCLASSEXA c{};
  c.cbSize = sizeof c;
  c.style = CS_DBLCLKS;
  c.lpfnWndProc = proc;
  c.hInstance = ProgramInstance();
  c.hIcon = icon;
  c.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  c.lpszClassName = name;
  RegisterClassExA(&c);
}

HWND CallsWindow() {
  static HWND window = CreateWindowExA(0, "FlimmerCalls", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       ProgramInstance(), nullptr);
  return window;
}

}  // namespace

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

void RegisterWindowClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  HICON icon = LoadIconA(ProgramInstance(), "MAINICON");
  RegisterClass("FlimmerForm", &PeerProc<Win32Form>, icon != nullptr ? icon : LoadIconA(nullptr, IDI_APPLICATION));
  RegisterClass("FlimmerPaintBox", &PeerProc<Win32PaintBox>, nullptr);
  RegisterClass("FlimmerCalls", &CallsProc, nullptr);
}

bool RunMessagesUntil(const std::function<bool()>& done, int& exitCode) {
  MSG msg{};
  while (!done()) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      exitCode = got == 0 ? static_cast<int>(msg.wParam) : 1;
      return true;
    }
    Win32Form* form = Win32Form::OfWindow(msg.hwnd);
    if (form != nullptr && form->PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return false;
}

// Windows keeps nothing of the application beyond its windows.
struct TApplication::State {};

TApplication::TApplication(int&, char**) {
  RegisterWindowClasses();
  CallsWindow();
}

TApplication::~TApplication() = default;

int TApplication::Run() {
  int exitCode = 0;
  RunMessagesUntil([] { return false; }, exitCode);
  return exitCode;
}

void TApplication::Finish(int) {}

// Windows ties a window to its program by the executable; there is no id to set.
void TApplication::SetApplicationId(const std::string&) {}

// Windows lets a program's window come to the front without tokens.
std::string KeptActivationToken() { return {}; }
void ForgetLaunchActivationToken() {}

void Win32Terminate(int exitCode) { PostQuitMessage(exitCode); }

void Win32CallSoon(std::function<void()> fn) {
  RegisterWindowClasses();
  Soon().push_back(std::move(fn));
  PostMessageA(CallsWindow(), kRunSoon, 0, 0);
}

TIcon Win32ApplicationIcon() {
  static const TIcon icon = [] {
    auto data = std::make_shared<TIcon::Data>();
    data->large = static_cast<HICON>(LoadImageA(ProgramInstance(), "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), 0));
    data->small = static_cast<HICON>(LoadImageA(ProgramInstance(), "MAINICON", IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    return data->large == nullptr && data->small == nullptr ? TIcon() : TIcon(data);
  }();
  return icon;
}

std::optional<Size> Win32PrimaryScreenSize() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) return std::nullopt;
  return Size{width, height};
}

// A refresh rate of 0 or 1 is the hardware's default: unknown.
std::optional<ScreenMode> Win32PrimaryScreenMode() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return std::nullopt;
  const int rate = mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
  return ScreenMode{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                    static_cast<int>(mode.dmBitsPerPel), rate};
}

Size Win32VirtualScreenSize() { return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}; }

// The executable's name is a name as the system has it, in its ANSI code page: read as
// every such name is, and only the letters that German lower-cases follow the first in
// lower case.
ReadableText Win32DefaultApplicationTitle(const std::string& executableFileName) {
  const std::string ansi = executableFileName.substr(0, executableFileName.find('.'));
  if (ansi.empty()) return {};
  const std::string utf8 = SystemName(ansi).Utf8();
  std::size_t first = 1;
  while (first < utf8.size() && (static_cast<unsigned char>(utf8[first]) & 0xC0) == 0x80) ++first;
  return ReadableText::FromUtf8(utf8.substr(0, first)) + ReadableText::FromUtf8(utf8.substr(first)).LowerCaseGerman();
}
