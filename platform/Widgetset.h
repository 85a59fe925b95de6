#pragma once
// What an implementation of the forms provides: a peer for each form and component of
// Form.h, drawing the window system's own window, button or control and telling its
// owner what happens there. The program uses the widgetset its build links (Qt on
// Linux, Win32 on Windows); tests may install a stand-in that needs no window system.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ChangedArea.h"
#include "platform/Form.h"
#include "platform/Icon.h"
#include "platform/Screen.h"
#include "text/ReadableText.h"

class Canvas;
class PaintCanvas;
struct TextPicture;

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetIcon(const TIcon& icon) = 0;
  virtual void SetFont(const FontSpec& font) = 0;
  virtual Rect OuterRect() const = 0;
  virtual Size ClientSize() const = 0;
  virtual void Place(const Rect& outer) = 0;
  virtual void PlaceWithinReach(const Rect& outer) = 0;
  virtual void Centre() = 0;
  virtual void FixOuterSize(Size outer) = 0;
  virtual void FixClientSize(Size client) = 0;
  virtual void OnFitted(std::function<void()> fitted) = 0;
  virtual void ReturnToNormalState() = 0;
  virtual void BringToFront(const std::string& activationToken) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  // Runs the modal loop until EndModal; returns its result.
  virtual int ShowModal() = 0;
  virtual void EndModal(int result) = 0;
  virtual void Close() = 0;
};

class PaintBoxPeer {
 public:
  virtual ~PaintBoxPeer() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) = 0;
  virtual void PaintWhole() = 0;
  virtual void PaintChanged(const std::vector<PixelRect>& changed) = 0;
  virtual bool Painted() const = 0;
  virtual bool SharesImage() const = 0;
};

class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Restart() = 0;
};

class ButtonPeer {
 public:
  virtual ~ButtonPeer() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual Rect Bounds() const = 0;
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Focused() const = 0;
  virtual void SetFocus() = 0;
  virtual void ShowHints(bool show) = 0;
};

// A windowless control, a plain label or an image.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual Rect Bounds() const = 0;
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetCursor(MouseCursor cursor) = 0;
  virtual void Invalidate() = 0;
};

class Widgetset {
 public:
  virtual ~Widgetset() = default;
  virtual std::unique_ptr<FormPeer> MakeForm(TForm& owner, const FormValues& values) = 0;
  virtual std::unique_ptr<PaintBoxPeer> MakePaintBox(TForm& owner, TPaintBox& box, const PaintBoxValues& values) = 0;
  virtual std::unique_ptr<TimerPeer> MakeTimer(TForm& owner, TTimer& timer, const TimerValues& values) = 0;
  virtual std::unique_ptr<ButtonPeer> MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) = 0;
  virtual std::unique_ptr<ControlPeer> MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                          const ControlValues& values) = 0;
  virtual std::unique_ptr<ControlPeer> MakeLabel(TForm& owner, const char* name, Point topLeft,
                                                 const ReadableText& text) = 0;
  virtual std::unique_ptr<ControlPeer> MakeImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon) = 0;
  // A canvas that only measures text: drawing on it changes its state and draws nothing.
  virtual std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() = 0;
  // Whether the system has a font of exactly that name (letter case aside) that holds
  // the character itself, without falling back to another font.
  virtual bool FontHolds(const std::string& face, char32_t character) = 0;
  // The advance and the line height of a text in the font.
  virtual Size TextExtent(const FontSpec& font, const std::string& text) = 0;
  // Renders the text in the font and colour into a picture of its extent: on the
  // background where one is given, else on transparency.
  virtual void RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                          TextPicture& picture) = 0;
  // The colour shown for a system colour (0x80000000 + n) in the current scheme.
  virtual Color SystemColor(Color systemColor) = 0;
  virtual void Beep(unsigned type) = 0;
  // The plain message box (MessageBox.h), modal.
  virtual void ShowPlainMessage(const ReadableText& text, const ReadableText& title) = 0;

  // The screens (Screen.h).
  virtual std::optional<Size> PrimaryScreenSize() = 0;
  virtual std::optional<ScreenMode> PrimaryScreenMode() = 0;
  virtual Size VirtualScreenSize() = 0;
  virtual bool WindowPositionsKnown() = 0;
  // The program's main icon (Icon.h).
  virtual TIcon ApplicationIcon() = 0;
  // The message loop (Application.h): run fn once what is pending has been handled; end
  // every loop with the exit code.
  virtual void CallSoon(std::function<void()> fn) = 0;
  virtual void TerminateApplication(int exitCode) = 0;
  // The title made from the executable's file name (Application.h), which needs the
  // lower case of every script.
  virtual ReadableText DefaultApplicationTitle(const std::string& executableFileName) = 0;
};

// The widgetset in use: the one the build links, unless a test has installed another.
Widgetset& CurrentWidgetset();
// Installs a widgetset (nullptr: the built-in one again). For tests.
void UseWidgetset(Widgetset* widgetset);
// The built-in one, defined by the implementation the build links.
Widgetset& BuiltInWidgetset();
