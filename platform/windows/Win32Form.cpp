/*
 * Makes a form's top-level window, sizes and places it, shows it plainly or modally, and destroys
 * it again. Living forms stand in one list, which tells whether a pointer still names a form and
 * which form a window belongs to. Placing requests pass through Apply, where the window rules work
 * out the rectangle, SetOuter sets it and Fitted reports it; once a size is fixed, it overrides
 * the size in later requests. ShowModal runs a message loop of its own, which EndModal stops by
 * raising a flag.
 */
#include <algorithm>

#include "platform/Icon.h"
#include "platform/windows/Win32Widgetset.h"
#include "platform/windows/Win32Icon.h"
#include "platform/WindowRules.h"
#include "platform/windows/Win32Screens.h"

namespace {

// The pointers are not owned: the constructor adds a form and the destructor takes it out. The
// order is that of creation, which ModalOwner relies on.
std::vector<Win32Form*>& Forms() {
  static std::vector<Win32Form*> forms;
  return forms;
}


}  // namespace

Win32Form::Win32Form(TForm& owner, const FormValues& values)
    : owner_(owner),
      kind_(values.kind),
      color_(values.color),
      font_(values.font),
      escapeCloses_(values.escapeCloses),
      returnPressesFocused_(values.returnPressesFocused) {
  RegisterWindowClasses();
  // The bounds give the client size, so the frame is added: 300 x 200 with margins of 8, 31, 8 and
  // 8 makes a window of 316 x 239. Left and top are used unchanged as the window's outer corner.
  const Margins frame = Frame();
  const Rect& client = values.bounds;
  // Windows sends the first messages before this call returns, when the form is not yet in the
  // list: Alive and OfWindow do not find it until the next statement.
  hwnd_ = CreateWindowExA(ExStyle(), "FlimmerForm", values.caption, Style(), client.left, client.top,
                          client.width + frame.left + frame.right, client.height + frame.top + frame.bottom,
                          nullptr, nullptr, ProgramInstance(), this);
  Forms().push_back(this);
  if (kind_ == FormKind::FixedDialog) FixOuterSize(OuterRect().Extent());
}

Win32Form::~Win32Form() {
  // DestroyWindow sends messages before it returns, so the form leaves the list and the window's
  // user data is cleared first.
  Forms().erase(std::remove(Forms().begin(), Forms().end(), this), Forms().end());
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  if (brush_ != nullptr) DeleteObject(brush_);
}

// A main window is sizeable with minimise and maximise; a dialog of fixed size has the
// close box only.
DWORD Win32Form::Style() const {
  const DWORD children = WS_CLIPCHILDREN;
  if (kind_ == FormKind::MainWindow) return WS_OVERLAPPEDWINDOW | children;
  return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | children;
}

DWORD Win32Form::ExStyle() const { return kind_ == FormKind::MainWindow ? WS_EX_APPWINDOW : WS_EX_DLGMODALFRAME; }

// Measured on a sample client area of 100 x 100: an adjusted rectangle of -8, -31, 108, 108 gives
// margins of 8, 31, 8 and 8.
Margins Win32Form::Frame() const {
  RECT rect{0, 0, 100, 100};
  AdjustWindowRectEx(&rect, Style(), FALSE, ExStyle());
  return {static_cast<int>(-rect.left), static_cast<int>(-rect.top), static_cast<int>(rect.right - 100),
          static_cast<int>(rect.bottom - 100)};
}

// Compares addresses only and does not look into the form, so it may be asked about one already
// destroyed.
bool Win32Form::Alive(const Win32Form* form) {
  return std::find(Forms().begin(), Forms().end(), form) != Forms().end();
}

// GA_ROOT climbs through parents but not owners: a button leads to its form, while a modal dialog
// leads to itself and not to the form that owns it.
Win32Form* Win32Form::OfWindow(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  for (Win32Form* form : Forms()) {
    if (form->hwnd_ == root) return form;
  }
  return nullptr;
}

void Win32Form::SetCaption(const std::string& caption) { SetWindowTextA(hwnd_, caption.c_str()); }

void Win32Form::SetIcon(const TIcon& icon) {
  if (icon.Empty()) return;
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.Get()->large));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.Get()->small));
}

// Only remembered: MakeLabel reads it, so labels made earlier keep the font they were given.
void Win32Form::SetFont(const FontSpec& font) { font_ = font; }

Rect Win32Form::OuterRect() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  return RectFrom(rect);
}

Size Win32Form::ClientSize() const {
  RECT rect{};
  GetClientRect(hwnd_, &rect);
  return {static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
}

void Win32Form::Fitted() {
  if (fitted_) fitted_();
}

void Win32Form::SetOuter(const Rect& outer, bool move, bool size) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!move) flags |= SWP_NOMOVE;
  // With SWP_NOSIZE Windows ignores the extent passed below, so a form of fixed size can be moved
  // but not resized here.
  if (!size || fixed_) flags |= SWP_NOSIZE;
  const Size extent = fixed_ ? fixedOuter_ : outer.Extent();
  SetWindowPos(hwnd_, nullptr, outer.left, outer.top, extent.width, extent.height, flags);
}

// A request as the window rules take it: the size fixed or free, the title bar kept
// within reach of the monitors where asked.
OuterRequest Win32Form::Request(const Rect& outer, bool withinReach, bool centred) const {
  OuterRequest request;
  request.sizing = fixed_ ? OuterRequest::Sizing::FixedOuter : OuterRequest::Sizing::Free;
  request.size = fixed_ ? fixedOuter_ : outer.Extent();
  request.topLeft = outer.TopLeft();
  request.centred = centred;
  if (withinReach) request.keepOn = MonitorWorkAreas();
  return request;
}

// Windows knows the frame at once: every request is spent when it is made.
void Win32Form::Apply(const OuterRequest& request) {
  SetOuter(RequestedOuter(request, Frame(), PrimaryWorkArea()), true, true);
  Fitted();
}

void Win32Form::Place(const Rect& outer) { Apply(Request(outer, false, false)); }

void Win32Form::PlaceWithinReach(const Rect& outer) { Apply(Request(outer, true, false)); }

// On the primary monitor's work area.
void Win32Form::Centre() { Apply(Request(OuterRect(), false, true)); }

// The old fixing is lifted first, as SetOuter would otherwise refuse the new size and
// WM_GETMINMAXINFO would hold the window to the old one. The position stays.
void Win32Form::FixOuterSize(Size outer) {
  fixed_ = false;
  const Rect now = OuterRect();
  SetOuter({now.left, now.top, outer.width, outer.height}, false, true);
  fixed_ = true;
  fixedOuter_ = outer;
  Fitted();
}

void Win32Form::FixClientSize(Size client) {
  const Margins frame = Frame();
  FixOuterSize({client.width + frame.left + frame.right, client.height + frame.top + frame.bottom});
}

void Win32Form::ReturnToNormalState() {
  // A window in its normal state is left alone, since SW_RESTORE would also show a hidden one.
  if (IsIconic(hwnd_) || IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
}

// Windows has no activation tokens; a minimised window comes up first.
void Win32Form::BringToFront(const std::string&) {
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

// The first button in the tab order has the focus when the form is first shown.
void Win32Form::Show() {
  ShowWindow(hwnd_, everShown_ ? SW_SHOW : SW_SHOWNORMAL);
  if (!everShown_) {
    everShown_ = true;
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (first != nullptr) ::SetFocus(first);
  }
  owner_.Shown();
}

void Win32Form::Hide() { ShowWindow(hwnd_, SW_HIDE); }

bool Win32Form::Visible() const { return IsWindowVisible(hwnd_) != FALSE; }

// The form active now owns the modal one; with none, the first form made.
HWND Win32Form::ModalOwner() const {
  HWND active = GetActiveWindow();
  // The active window may be one that is no form's, such as a message box; then the list decides.
  if (active != nullptr && active != hwnd_ && OfWindow(active) != nullptr) return active;
  for (Win32Form* form : Forms()) {
    if (form != this && form->Visible()) return form->hwnd_;
  }
  return nullptr;
}

int Win32Form::ShowModal() {
  HWND owner = ModalOwner();
  SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  // The modal state is set up before Show, because the owner's Shown may already call EndModal;
  // the loop's condition then holds from the start.
  inModal_ = true;
  modalEnded_ = false;
  modalResult_ = 0;
  if (owner != nullptr) EnableWindow(owner, FALSE);
  Show();
  int exitCode = 0;
  const bool quit = RunMessagesUntil([this] { return modalEnded_; }, exitCode);
  // The owner is enabled before the dialog goes, so that it becomes active again.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
  if (owner != nullptr) SetActiveWindow(owner);
  inModal_ = false;
  if (quit) {
    // The nested loop has used up WM_QUIT, so it is posted again for the loop outside, and the
    // dialog counts as cancelled.
    PostQuitMessage(exitCode);
    return kModalCancel;
  }
  return modalResult_;
}

void Win32Form::EndModal(int result) {
  // The first result stands: later calls, and calls outside ShowModal, change nothing.
  if (!inModal_ || modalEnded_) return;
  modalEnded_ = true;
  modalResult_ = result;
  // An empty message wakes the loop, which may be waiting for input and would not look at the flag
  // until something arrived.
  PostMessageA(hwnd_, WM_NULL, 0, 0);
}

void Win32Form::Close() { SendMessageA(hwnd_, WM_CLOSE, 0, 0); }

// The close box, Alt+F4, or Close: the owner hears of it, the form goes, and a modal
// one ends as cancelled.
void Win32Form::CloseBoxed() {
  owner_.CloseRequested();
  // The owner's handler may have destroyed this form, so no member may be touched before this
  // check.
  if (!Alive(this)) return;
  if (inModal_) {
    // Has no effect if the handler has already ended the dialog with a result of its own.
    EndModal(kModalCancel);
    return;
  }
  Hide();
}

void Win32Form::Remove(Win32Button* button) {
  buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

void Win32Form::Remove(Win32GraphicControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  // A press in progress is forgotten too, so that letting the mouse button go does not click a
  // control that has left.
  if (pressed_ == control) pressed_ = nullptr;
}

void Win32Form::Remove(Win32PaintBox* box) { boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), box), boxes_.end()); }

// The brush is kept until the resolved colour changes. It belongs to the form, so callers must not
// delete it.
HBRUSH Win32Form::BackgroundBrush() {
  const COLORREF color = ColorRefOf(color_);
  if (brush_ == nullptr || color != brushColor_) {
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = CreateSolidBrush(color);
    brushColor_ = color;
  }
  return brush_;
}
