#pragma once
// Forms and the components on them, as the program's windows are written: a form with
// a caption, an icon, its outer geometry (frame and title bar included), shown or shown
// modally, with handlers for its keys, its show and its close; on it a paint box, timers,
// bitmap buttons, plain labels and images, and windowless controls that paint themselves
// on a PaintCanvas (TMyLabel). Each form's values (positions, sizes, captions, fonts,
// pictures, names) stand in one description of plain values (FormValues and the values
// of each component), written once and read by every implementation.
//
// The classes here hold no window-system code: each forwards to its peer, made by the
// widgetset in use (Widgetset.h): Qt's on Linux, Win32's on Windows, a stand-in in
// tests. Texts are Windows-1252 throughout.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ChangedArea.h"
#include "platform/Geometry.h"
#include "platform/SystemColors.h"

class Canvas;
class PaintCanvas;
class FormPeer;
class PaintBoxPeer;
class TimerPeer;
class ButtonPeer;
class ControlPeer;
class TIcon;
class ReadableText;

// A font by name at a height in pixels (of the characters, without the leading).
struct FontSpec {
  std::string name = "MS Sans Serif";
  int pixels = 11;
  bool operator==(const FontSpec&) const = default;
};

enum class MouseCursor { Arrow, HandPoint };

// The result a modal form ends with when it is closed by its close box (or, where the
// form allows it, by Escape), as a button's cancel result.
constexpr int kModalCancel = 2;

// What a form is.
enum class FormKind {
  MainWindow,   // sizeable, with minimise and maximise
  FixedDialog,  // fixed size, a title bar with the close box only
};

struct FormValues {
  const char* name;     // the component name; names the form's settings section
  const char* caption;  // the title bar's text
  Rect bounds;          // the designed client area
  FontSpec font;
  FormKind kind = FormKind::FixedDialog;
  Color color = kButtonFaceColor;  // the background
  bool escapeCloses = false;       // Escape ends a modal form as the close box does
  // Return and Enter press the button that has the focus, not the default button.
  bool returnPressesFocused = false;
};

class TForm {
 public:
  explicit TForm(const FormValues& values);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const std::string& Name() const { return name_; }
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetIcon(const TIcon& icon);
  void SetFont(const FontSpec& font);
  const FontSpec& Font() const { return font_; }
  Color BackgroundColor() const { return color_; }

  // Outer geometry: the rectangle with frame and title bar, as the user sees it and the
  // settings store it. The frame is known only once the window is on the screen: until
  // then an assumed one serves, and the request is fitted again with the real one.
  Rect OuterRect() const;
  Size ClientSize() const;
  void Place(const Rect& outer);
  // The same, unless the title bar would be out of reach on every screen: then the
  // window opens where the user can reach it. Where the window system keeps window
  // positions to itself, the same as Place.
  void PlaceWithinReach(const Rect& outer);
  // Centres the outer rectangle on the primary screen's work area.
  void Centre();
  // Fixes the size, given with the frame or as the client area's size. A form of fixed
  // size is never left minimised, maximised or full screen.
  void FixOuterSize(Size outer);
  void FixClientSize(Size client);
  // Runs whenever a placement request is spent: OuterRect() is then the window's real
  // outer rectangle, with the frame the window system reports.
  void OnFitted(std::function<void()> fitted);
  // Whether the title bar offers maximise (a main window).
  bool Sizeable() const { return kind_ == FormKind::MainWindow; }
  // Takes a minimised, maximised or full-screen window back to its normal place and
  // size, waiting a moment for the window system to do it.
  void ReturnToNormalState();
  // Brings the window to the front, restored when minimised, with another start's
  // activation token (empty: none).
  void BringToFront(const std::string& activationToken);

  void Show();
  void Hide();
  bool Visible() const;
  // Shows the form modally and returns its modal result once it has ended: the result
  // given to EndModal, or kModalCancel through the close box.
  int ShowModal();
  bool Modal() const { return modal_; }
  void EndModal(int result);
  // Asks the form to close, as the close box does.
  void Close();

  // Handlers. OnShow runs when the form is shown by the program (not when the user
  // restores it); OnClose once a request to close it is granted; OnKeyPress for every
  // character typed, never with Ctrl, Alt or the system key held.
  std::function<void()> OnShow;
  std::function<void()> OnClose;
  std::function<void(char& key)> OnKeyPress;

  // Called by the peer.
  void Shown();
  void CloseRequested();
  void KeyTyped(char key);
  FormPeer& Peer() { return *peer_; }
  const FormPeer& Peer() const { return *peer_; }

 private:
  std::string name_;
  std::string caption_;
  FontSpec font_;
  Color color_;
  FormKind kind_;
  bool modal_ = false;
  std::unique_ptr<FormPeer> peer_;
};

// A drawing area that reports clicks and shows the owner's picture. SetPainter hands it
// the Canvas that draws into the pixels shown and the routine that draws; PaintWhole and
// PaintChanged have it draw now, the whole box or only the changed rectangles, and show
// what it drew. Nothing is drawn while the window cannot be seen.
struct PaintBoxValues {
  const char* name;
  Rect bounds;  // the whole client area where the box fills its form
  bool fillsForm = true;
};

class TPaintBox {
 public:
  TPaintBox(TForm& owner, const PaintBoxValues& values);
  ~TPaintBox();

  int Width() const;
  int Height() const;
  // Painting calls draw(whole) with the canvas drawing into the box's pixels: whole, or
  // only the changes since the picture drawn last when whole is false.
  void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw);
  void PaintWhole();
  void PaintChanged(const std::vector<PixelRect>& changed);
  // Whether the last paint drew anything (the window could be seen).
  bool Painted() const;
  // Whether frames go to the window system through an image shared with it: flushing
  // costs differ.
  bool SharesImage() const;

  std::function<void()> OnClick;
  // A picture drawn through the painter has reached the screen.
  std::function<void()> OnPainted;

  PaintBoxPeer& Peer() { return *peer_; }

 private:
  std::unique_ptr<PaintBoxPeer> peer_;
};

// A timer of its form: OnTimer every Interval milliseconds while enabled.
struct TimerValues {
  const char* name;
  int interval;
  bool precise = false;  // as exact as the system allows (a frame timer)
};

class TTimer {
 public:
  TTimer(TForm& owner, const TimerValues& values);
  ~TTimer();

  int Interval() const { return interval_; }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Starts the interval anew from now.
  void Restart();

  std::function<void()> OnTimer;
  void Tick();  // called by the peer

 private:
  int interval_;
  std::unique_ptr<TimerPeer> peer_;
};

// A push button with a caption (an "&" marks the accelerator) and a picture left of
// it. A button with a modal result ends its modal form with that result when clicked,
// before OnClick runs.
struct ButtonValues {
  const char* name;
  Rect bounds;
  const char* caption;
  FontSpec font;
  // The picture's resource name ("GLYPH_CHECK"); empty: none. Its bottom-left pixel
  // gives the colour shown as transparent.
  const char* picture = "";
  const char* disabledPicture = "";  // shown while disabled; empty: the picture greyed
  const char* hint = "";             // the tooltip, shown only where the form allows hints
  MouseCursor cursor = MouseCursor::Arrow;
  bool isDefault = false;  // Return presses it
  int modalResult = 0;
  // Picture and caption kept whole inside the face: a caption too wide is set tighter,
  // then shortened with an ellipsis; the picture is never cut.
  bool keepWhole = false;
};

class TBitBtn {
 public:
  TBitBtn(TForm& owner, const ButtonValues& values);
  ~TBitBtn();

  const std::string& Name() const { return name_; }
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  Rect Bounds() const;
  void SetBounds(const Rect& bounds);
  void Move(Point topLeft);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Focused() const;
  void SetFocus();
  void ShowHints(bool show);
  int ModalResult() const { return modalResult_; }

  std::function<void()> OnClick;
  // A click, by the user, a key, or the program; called by the peer.
  void Click();

  ButtonPeer& Peer() { return *peer_; }

 private:
  TForm& owner_;
  std::string name_;
  std::string caption_;
  int modalResult_;
  std::unique_ptr<ButtonPeer> peer_;
};

// A windowless control with a canvas of its own: it draws itself whenever the form
// paints it (OnPaint, in its own coordinates, on its parent's background) and reports
// clicks. TMyLabel is one.
struct ControlValues {
  const char* name;
  Rect bounds;
  FontSpec font;
};

class TGraphicControl {
 public:
  TGraphicControl(TForm& owner, const ControlValues& values);
  ~TGraphicControl();

  const std::string& Name() const { return name_; }
  Rect Bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  const FontSpec& Font() const { return font_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void SetCursor(MouseCursor cursor);
  MouseCursor Cursor() const { return cursor_; }
  // The colour it is drawn on: its form's background.
  Color ParentColor() const { return owner_.BackgroundColor(); }
  // Has it painted again soon.
  void Invalidate();

  std::function<void(PaintCanvas& canvas)> OnPaint;
  std::function<void()> OnClick;

  // Called by the peer.
  void Paint(PaintCanvas& canvas);
  void Clicked();

 private:
  TForm& owner_;
  std::string name_;
  Rect bounds_;
  FontSpec font_;
  bool enabled_ = true;
  bool visible_ = true;
  MouseCursor cursor_ = MouseCursor::Arrow;
  std::unique_ptr<ControlPeer> peer_;
};

// A plain label: the text as it stands (no accelerators), in the form's font, lines
// broken at "\n", sized to its text, at the top-left given. Its text is readable text,
// as a message's is: it may hold names in the system's own characters.
class TLabel {
 public:
  TLabel(TForm& owner, const char* name, Point topLeft, const ReadableText& text);
  ~TLabel();
  Rect Bounds() const;

 private:
  std::unique_ptr<ControlPeer> peer_;
};

// The system's picture for a kind of message, 32 x 32, at the top-left given.
enum class StandardIcon { Warning, Error, Information, Question };

class TImage {
 public:
  TImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon);
  ~TImage();
  Rect Bounds() const;

 private:
  std::unique_ptr<ControlPeer> peer_;
};
