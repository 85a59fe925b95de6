#pragma once
// The Win32 peers of the forms and their components (Widgetset.h), over user32 and
// gdi32: each form a top-level window of our own class, buttons native owner-drawn
// push buttons, paint boxes child windows showing a DIB section, graphic controls
// painted by their form, labels and icons STATIC controls. Texts are Windows-1252, and
// every window is an ANSI one, so typed characters arrive in that code page.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PaintCanvas.h"
#include "platform/Widgetset.h"
#include "platform/WindowRules.h"
#include "platform/windows/Win32.h"

class Win32Button;
class Win32GraphicControl;
class Win32PaintBox;

// Runs the thread's messages until done() holds (false) or WM_QUIT arrives (true, with
// its exit code; the caller passes it on to the loops outside).
bool RunMessagesUntil(const std::function<bool()>& done, int& exitCode);
void RegisterWindowClasses();
HINSTANCE ProgramInstance();
// A 32-bit top-down DIB section of that size: its rows are a canvas's rows, 0x00RRGGBB.
// Null when it cannot be made.
HBITMAP MakeTopDownPicture(int width, int height, std::uint32_t*& bits);
// The session is ending (WM_ENDSESSION): the handler given to WatchTerminationRequests
// runs now, once, before the window procedure returns, as the system may end the
// process right after.
void SessionEnding();

// The application's part of the widgetset (Win32Application.cpp).
void Win32Terminate(int exitCode);
void Win32CallSoon(std::function<void()> fn);
TIcon Win32ApplicationIcon();
std::optional<Size> Win32PrimaryScreenSize();
std::optional<ScreenMode> Win32PrimaryScreenMode();
Size Win32VirtualScreenSize();
ReadableText Win32DefaultApplicationTitle(const std::string& executableFileName);

class Win32Form : public FormPeer {
 public:
  Win32Form(TForm& owner, const FormValues& values);
  ~Win32Form() override;

  void SetCaption(const std::string& caption) override;
  void SetIcon(const TIcon& icon) override;
  void SetFont(const FontSpec& font) override;
  Rect OuterRect() const override;
  Size ClientSize() const override;
  void Place(const Rect& outer) override;
  void PlaceWithinReach(const Rect& outer) override;
  void Centre() override;
  void FixOuterSize(Size outer) override;
  void FixClientSize(Size client) override;
  void OnFitted(std::function<void()> fitted) override { fitted_ = std::move(fitted); }
  void ReturnToNormalState() override;
  void BringToFront(const std::string& activationToken) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override;
  int ShowModal() override;
  void EndModal(int result) override;
  void Close() override;

  HWND Handle() const { return hwnd_; }
  TForm& Owner() { return owner_; }
  const FontSpec& Font() const { return font_; }
  Color Background() const { return color_; }
  HBRUSH BackgroundBrush();
  // The frame the window system adds around a client area of this form's styles.
  Margins Frame() const;

  void Add(Win32Button* button) { buttons_.push_back(button); }
  void Add(Win32GraphicControl* control) { controls_.push_back(control); }
  void Add(Win32PaintBox* box) { boxes_.push_back(box); }
  void Remove(Win32Button* button);
  void Remove(Win32GraphicControl* control);
  void Remove(Win32PaintBox* box);
  int NextChildId() { return nextChildId_++; }

  // Keys of the form's windows before they are dispatched; true where handled here.
  bool PreTranslate(const MSG& msg);
  // The form whose window (or a child of it) a message is for; nullptr if none.
  static Win32Form* OfWindow(HWND hwnd);
  static bool Alive(const Win32Form* form);
  // The window being made, before CreateWindowEx returns it.
  void Adopt(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  DWORD Style() const;
  DWORD ExStyle() const;
  void Fitted();
  OuterRequest Request(const Rect& outer, bool withinReach, bool centred) const;
  void Apply(const OuterRequest& request);
  void SetOuter(const Rect& outer, bool move, bool size);
  void TypeCharacter(char key);
  void PressReturn();
  bool PressAccelerator(char key);
  void CloseBoxed();
  void Resized(int width, int height);
  void PaintControls();
  bool HandleWindow(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleChildren(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool HandleMouse(UINT message, LPARAM lParam);
  bool Activated(bool active);
  bool SetCursorOver(HWND child);
  Win32Button* ButtonOf(int id);
  Win32GraphicControl* ControlAt(POINT client);
  HWND ModalOwner() const;

  TForm& owner_;
  HWND hwnd_ = nullptr;
  FormKind kind_;
  Color color_;
  FontSpec font_;
  bool escapeCloses_;
  bool returnPressesFocused_;
  bool fixed_ = false;
  Size fixedOuter_;
  bool everShown_ = false;
  bool inModal_ = false;
  bool modalEnded_ = false;
  int modalResult_ = 0;
  HWND lastFocus_ = nullptr;
  HBRUSH brush_ = nullptr;
  COLORREF brushColor_ = 0;
  Win32GraphicControl* pressed_ = nullptr;
  int nextChildId_ = 100;
  std::function<void()> fitted_;
  std::vector<Win32Button*> buttons_;
  std::vector<Win32GraphicControl*> controls_;
  std::vector<Win32PaintBox*> boxes_;
};

// A child window with a 32-bit top-down DIB section the painter draws into; shown by
// BitBlt of what changed.
class Win32PaintBox : public PaintBoxPeer {
 public:
  Win32PaintBox(Win32Form& form, TPaintBox& owner, const PaintBoxValues& values);
  ~Win32PaintBox() override;

  int Width() const override;
  int Height() const override;
  void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) override;
  void PaintWhole() override;
  void PaintChanged(const std::vector<PixelRect>& changed) override;
  bool Painted() const override { return painted_; }
  bool SharesImage() const override { return false; }

  bool FillsForm() const { return fillsForm_; }
  void FitTo(int width, int height);
  void Adopt(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool CanBeSeen() const;
  void MakePicture(int width, int height);
  void FreePicture();
  bool Draw(bool whole);
  void ShowRect(HDC dc, int left, int top, int right, int bottom) const;

  Win32Form& form_;
  TPaintBox& owner_;
  HWND hwnd_ = nullptr;
  bool fillsForm_;
  HDC memory_ = nullptr;
  HBITMAP picture_ = nullptr;
  HGDIOBJ before_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Canvas* canvas_ = nullptr;
  std::function<void(bool)> draw_;
  bool painted_ = false;
  bool drawnBefore_ = false;
  bool pressed_ = false;
};

// A thread timer (SetTimer without a window), so that it runs in every message loop,
// a modal form's too.
class Win32Timer : public TimerPeer {
 public:
  Win32Timer(TTimer& owner, const TimerValues& values);
  ~Win32Timer() override;
  bool Enabled() const override { return id_ != 0; }
  void SetEnabled(bool enabled) override;
  void Restart() override;
  static void CALLBACK Fired(HWND, UINT, UINT_PTR id, DWORD);

 private:
  TTimer& owner_;
  int interval_;
  UINT_PTR id_ = 0;
};

// A decoded bitmap resource: 0x00RRGGBB pixels, rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t transparent = 0;  // the bottom-left pixel
  bool Empty() const { return pixels.empty(); }
};
// The pixels of a width x height picture, rows top-down; its bottom-left pixel gives
// the colour shown as transparent.
Picture PictureOf(int width, int height, std::vector<std::uint32_t> pixels);
Picture LoadPicture(const std::string& resourceName);
// The picture as a disabled button shows it: its dark pixels in the shadow colour.
Picture GreyedPicture(const Picture& picture);

// The character after the single "&" of a caption, which Alt with that letter presses,
// in upper case; 0 where there is none ("&&" shows one "&").
char AcceleratorOf(const std::string& caption);

class Win32Button : public ButtonPeer {
 public:
  Win32Button(Win32Form& form, TBitBtn& owner, const ButtonValues& values);
  ~Win32Button() override;

  void SetCaption(const std::string& caption) override;
  Rect Bounds() const override;
  void SetBounds(const Rect& bounds) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool Focused() const override;
  void SetFocus() override;
  // Tooltips would need the common controls, which this widgetset does without: the
  // hints are not shown yet.
  void ShowHints(bool) override {}

  HWND Handle() const { return hwnd_; }
  int Id() const { return id_; }
  bool IsDefault() const { return isDefault_; }
  const std::string& Caption() const { return caption_; }
  MouseCursor Cursor() const { return cursor_; }
  TBitBtn& Owner() { return owner_; }
  void Draw(const DRAWITEMSTRUCT& item);

 private:
  void DrawFace(HDC dc, RECT& face, bool pushed) const;
  void DrawContent(HDC dc, const RECT& face, bool enabled, bool pushed) const;

  Win32Form& form_;
  TBitBtn& owner_;
  HWND hwnd_ = nullptr;
  int id_;
  std::string caption_;
  FontSpec font_;
  Picture picture_;
  Picture disabled_;
  MouseCursor cursor_;
  bool isDefault_;
  bool keepWhole_;
};

// A windowless control: its form paints it and passes its clicks on.
class Win32GraphicControl : public ControlPeer {
 public:
  Win32GraphicControl(Win32Form& form, TGraphicControl& owner, const ControlValues& values);
  ~Win32GraphicControl() override;
  Rect Bounds() const override { return bounds_; }
  void SetBounds(const Rect& bounds) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetCursor(MouseCursor cursor) override { cursor_ = cursor; }
  void Invalidate() override;

  bool Shown() const { return visible_; }
  bool Clickable() const { return visible_ && enabled_; }
  MouseCursor Cursor() const { return cursor_; }
  TGraphicControl& Owner() { return owner_; }
  void Paint(HDC dc);

 private:
  Win32Form& form_;
  TGraphicControl& owner_;
  Rect bounds_;
  bool enabled_ = true;
  bool visible_ = true;
  MouseCursor cursor_ = MouseCursor::Arrow;
};

// A STATIC control: a plain label or a standard icon.
class Win32Static : public ControlPeer {
 public:
  Win32Static(Win32Form& form, HWND hwnd) : form_(form), hwnd_(hwnd) {}
  ~Win32Static() override;
  Rect Bounds() const override;
  void SetBounds(const Rect& bounds) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  // Labels and icons keep the arrow: the forms give them no other.
  void SetCursor(MouseCursor) override {}
  void Invalidate() override;

 private:
  Win32Form& form_;
  HWND hwnd_;
};

// Fonts by name at a height (negative: of the characters) and style, made once each.
HFONT FontOf(const std::string& name, int height, unsigned style);
HFONT FontOf(const FontSpec& font);
// Whether the face draws its characters from the symbol table (Wine's and Windows'
// "Symbol"): those go through the Unicode calls, at their plain codes.
bool IsSymbolFace(const std::string& name);
// The UTF-16 text the Unicode call draws for a text or a character in that face.
std::wstring DrawnText(const std::string& face, const std::string& text);
std::wstring DrawnCharacter(const std::string& face, char32_t character);

// A PaintCanvas over a device context; a measuring one draws nothing.
class GdiCanvas : public PaintCanvas {
 public:
  GdiCanvas(HDC dc, bool measureOnly);
  ~GdiCanvas() override;
  int TextWidth(const std::string& text) const override;
  int TextWidth(char32_t character) const override;
  int TextHeight(const std::string& text) const override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextOut(int x, int y, char32_t character) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

 protected:
  void FontChanged() override;

 private:
  void PrepareText();
  void PrepareShape(HPEN& pen, HBRUSH& brush);
  void ShapeDone(HPEN pen, HBRUSH brush);
  void DrawWide(int x, int y, const std::wstring& text);

  HDC dc_;
  bool measureOnly_;
  bool ownDc_ = false;
  HGDIOBJ fontBefore_ = nullptr;
};

// The measuring canvas over a memory device context of its own.
std::unique_ptr<PaintCanvas> MakeGdiMeasuringCanvas();
