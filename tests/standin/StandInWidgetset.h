#pragma once
// A widgetset for unit tests that needs no window system: every peer keeps what it is
// told in plain fields, and the test plays the user and the window system through the
// hooks below (type a key, click, tick a timer, close a form, answer a modal loop).
//
// What it assumes in place of a window system:
// - Every form has the frame kFrame (4 pixels left, right and bottom, 23 on top with
//   the title bar). A form made from its values has the designed client area, its
//   outer rectangle at the designed top-left. Placing sets the outer rectangle as
//   asked (a form of fixed size keeps its size); centring centres it on workArea. A
//   placement request is spent at once: the OnFitted handler runs right after it.
// - Fonts: every character (a byte of a Windows-1252 text, a character of a label's
//   readable text) is pixels / 2 + 1 wide, every line pixels + 3 high
//   (a CanvasFont's positive height is that whole line; 0 is kDefaultFontPixels).
//   RenderText fills the whole extent with the text's colour, opaque.
// - FontHolds answers from a table the test sets (SetFontHolds); a face not in it holds
//   nothing. System colours are those of the classic Windows scheme unless set.
// - Screens: one screen of screenSize (none where it is empty) with screenBits and
//   screenRefresh; all screens together virtualScreen; whether positions are known as
//   positionsKnown says. The main icon is appIcon.
// - The message loop: CallSoon only queues; the test runs the queue (RunSoon).
//   TerminateApplication is recorded. The default title keeps the first character of
//   the name up to its first "." and lowers the ASCII letters after it.
// - Keys: on a form where Return presses the focused button (returnPressesFocused),
//   Return with a button focused presses it and goes no further. Every other key goes
//   to the form's OnKeyPress; then, as a dialog does, Escape closes a modal form that
//   allows it, and Return presses the default button.
// - Focus: the first button made on a form has it when the form is first shown and no
//   button has it yet; SetFocus moves it.
// - A modal loop: ShowModal shows the form, runs answerModal with it (the test's
//   callback, which may click a button, type a key or call EndModal), and ends. Where
//   the callback did not end the loop, or there is none, the form is closed through
//   its close box and the result is kModalCancel.
// - Painting draws only while the form is shown; the painter's canvas draws into the
//   box's own picture (shown) where it has the box's size.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/Icon.h"
#include "platform/Form.h"
#include "platform/PaintCanvas.h"
#include "platform/Widgetset.h"

class StandInWidgetset;

class StandInForm : public FormPeer {
 public:
  static constexpr Margins kFrame{4, 23, 4, 4};

  StandInForm(StandInWidgetset& set, TForm& owner, const FormValues& values);
  ~StandInForm() override;

  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetIcon(const TIcon& icon) override;
  void SetFont(const FontSpec& font) override { font_ = font; }
  Rect OuterRect() const override { return outer_; }
  Size ClientSize() const override;
  void Place(const Rect& outer) override;
  void PlaceWithinReach(const Rect& outer) override;
  void Centre() override;
  void FixOuterSize(Size outer) override;
  void FixClientSize(Size client) override;
  void OnFitted(std::function<void()> fitted) override { fitted_ = std::move(fitted); }
  void ReturnToNormalState() override { ++normalStateReturns; }
  void BringToFront(const std::string& activationToken) override { frontRequests.push_back(activationToken); }
  void Show() override;
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }
  int ShowModal() override;
  void EndModal(int result) override;
  void Close() override;

  TForm& Owner() { return owner_; }
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  const FontSpec& Font() const { return font_; }
  const FormValues& Values() const { return values_; }
  bool IconSet() const { return iconSet_; }
  const TIcon::Data* Icon() const { return icon_; }
  bool FixedSize() const { return fixed_; }
  bool InModalLoop() const { return inModal_; }

  // What the window system was asked.
  int shows = 0;
  int modalRuns = 0;
  int closes = 0;
  int placements = 0;         // Place and PlaceWithinReach
  int placementsWithinReach = 0;
  int centrings = 0;
  int normalStateReturns = 0;
  std::vector<std::string> frontRequests;

 private:
  void Fitted();

  StandInWidgetset& set_;
  TForm& owner_;
  FormValues values_;
  std::string name_;
  std::string caption_;
  FontSpec font_;
  bool iconSet_ = false;
  const TIcon::Data* icon_ = nullptr;
  Rect outer_;
  bool fixed_ = false;
  bool visible_ = false;
  bool everShown_ = false;
  bool inModal_ = false;
  bool modalEnded_ = false;
  int modalResult_ = 0;
  std::function<void()> fitted_;
};

class StandInPaintBox : public PaintBoxPeer {
 public:
  StandInPaintBox(StandInWidgetset& set, TForm& form, TPaintBox& owner, const PaintBoxValues& values);
  ~StandInPaintBox() override;

  int Width() const override;
  int Height() const override;
  void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) override;
  void PaintWhole() override;
  void PaintChanged(const std::vector<PixelRect>& changed) override;
  bool Painted() const override { return painted_; }
  bool SharesImage() const override { return sharesImage; }

  TPaintBox& Owner() { return owner_; }
  TForm& Form() { return form_; }
  const std::string& Name() const { return name_; }
  // The box's picture as last drawn through the painter, rows of Width().
  const std::vector<std::uint32_t>& Shown() const { return shown_; }

  bool sharesImage = false;  // what SharesImage reports
  int wholeCalls = 0;        // PaintWhole asked
  int changedCalls = 0;      // PaintChanged asked
  int wholeDraws = 0;        // the painter ran for the whole box
  int changedDraws = 0;      // ... for the changes only
  std::vector<PixelRect> lastChanged;  // what the last PaintChanged gave

 private:
  void Draw(bool whole);

  StandInWidgetset& set_;
  TForm& form_;
  TPaintBox& owner_;
  std::string name_;
  Rect bounds_;
  bool fillsForm_;
  Canvas* canvas_ = nullptr;
  std::function<void(bool)> draw_;
  bool painted_ = false;
  bool drawnBefore_ = false;
  std::vector<std::uint32_t> shown_;
};

class StandInTimer : public TimerPeer {
 public:
  StandInTimer(StandInWidgetset& set, TForm& form, TTimer& owner, const TimerValues& values);
  ~StandInTimer() override;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Restart() override { ++restarts; }

  TTimer& Owner() { return owner_; }
  TForm& Form() { return form_; }
  const std::string& Name() const { return name_; }
  bool Precise() const { return precise_; }

  int restarts = 0;

 private:
  StandInWidgetset& set_;
  TForm& form_;
  TTimer& owner_;
  std::string name_;
  bool precise_;
  bool enabled_ = true;
};

class StandInButton : public ButtonPeer {
 public:
  StandInButton(StandInWidgetset& set, TForm& form, TBitBtn& owner, const ButtonValues& values);
  ~StandInButton() override;

  void SetCaption(const std::string& caption) override { caption_ = caption; }
  Rect Bounds() const override { return bounds_; }
  void SetBounds(const Rect& bounds) override { bounds_ = bounds; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Focused() const override { return focused_; }
  void SetFocus() override;
  void ShowHints(bool show) override { hintsShown_ = show; }

  TBitBtn& Owner() { return owner_; }
  TForm& Form() { return form_; }
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  const ButtonValues& Values() const { return values_; }
  bool HintsShown() const { return hintsShown_; }
  void LoseFocus() { focused_ = false; }

 private:
  StandInWidgetset& set_;
  TForm& form_;
  TBitBtn& owner_;
  ButtonValues values_;
  std::string name_;
  std::string caption_;
  Rect bounds_;
  bool enabled_ = true;
  bool focused_ = false;
  bool hintsShown_ = false;
};

// A windowless control, a plain label or an image.
class StandInControl : public ControlPeer {
 public:
  enum class Kind { Graphic, Label, Image };

  StandInControl(StandInWidgetset& set, TForm& form, Kind kind, const char* name, Rect bounds);
  ~StandInControl() override;

  Rect Bounds() const override { return bounds_; }
  void SetBounds(const Rect& bounds) override { bounds_ = bounds; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetCursor(MouseCursor cursor) override { cursor_ = cursor; }
  void Invalidate() override { ++invalidations; }

  TForm& Form() { return form_; }
  Kind GetKind() const { return kind_; }
  const std::string& Name() const { return name_; }
  bool Enabled() const { return enabled_; }
  bool Visible() const { return visible_; }
  MouseCursor Cursor() const { return cursor_; }

  TGraphicControl* graphic = nullptr;  // the owner of a windowless control
  std::string text;                    // a label's, UTF-8
  StandardIcon icon = StandardIcon::Warning;  // an image's
  int invalidations = 0;

 private:
  StandInWidgetset& set_;
  TForm& form_;
  Kind kind_;
  std::string name_;
  Rect bounds_;
  bool enabled_ = true;
  bool visible_ = true;
  MouseCursor cursor_ = MouseCursor::Arrow;
};

// The measuring canvas, which also records what would have been drawn on it.
class StandInCanvas : public PaintCanvas {
 public:
  struct Drawn {
    enum class What { Text, Ellipse, Rectangle } what;
    int x1, y1, x2, y2;  // a text's top-left and its extent's bottom-right
    std::string text;     // a single character as UTF-32 in `character`
    char32_t character = 0;
    CanvasFont font;
    Color pen, brush;
    BrushStyle brushStyle;
  };

  int TextWidth(const std::string& text) const override;
  int TextWidth(char32_t character) const override;
  int TextHeight(const std::string& text) const override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextOut(int x, int y, char32_t character) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

  std::vector<Drawn> drawn;

 private:
  void Record(Drawn::What what, int x1, int y1, int x2, int y2, const std::string& text, char32_t character);
};

class StandInWidgetset : public Widgetset {
 public:
  // The font model: a character's advance and a line's height at a pixel height.
  static int CharWidth(int pixels) { return pixels / 2 + 1; }
  static int LineHeight(int pixels) { return pixels + 3; }
  static int PixelsOf(const CanvasFont& font);

  std::unique_ptr<FormPeer> MakeForm(TForm& owner, const FormValues& values) override;
  std::unique_ptr<PaintBoxPeer> MakePaintBox(TForm& owner, TPaintBox& box, const PaintBoxValues& values) override;
  std::unique_ptr<TimerPeer> MakeTimer(TForm& owner, TTimer& timer, const TimerValues& values) override;
  std::unique_ptr<ButtonPeer> MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) override;
  std::unique_ptr<ControlPeer> MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                  const ControlValues& values) override;
  std::unique_ptr<ControlPeer> MakeLabel(TForm& owner, const char* name, Point topLeft,
                                         const ReadableText& text) override;
  std::unique_ptr<ControlPeer> MakeImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon) override;
  std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() override;
  bool FontHolds(const std::string& face, char32_t character) override;
  Size TextExtent(const FontSpec& font, const std::string& text) override;
  void RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                  TextPicture& picture) override;
  Color SystemColor(Color systemColor) override;
  void Beep(unsigned type) override { beeps.push_back(type); }
  void ShowPlainMessage(const ReadableText& text, const ReadableText& title) override;
  std::optional<Size> PrimaryScreenSize() override { return screenSize; }
  std::optional<ScreenMode> PrimaryScreenMode() override;
  Size VirtualScreenSize() override { return virtualScreen; }
  bool WindowPositionsKnown() override { return positionsKnown; }
  TIcon ApplicationIcon() override { return appIcon; }
  void CallSoon(std::function<void()> fn) override { soon.push_back(std::move(fn)); }
  void TerminateApplication(int exitCode) override { terminations.push_back(exitCode); }
  ReadableText DefaultApplicationTitle(const std::string& executableFileName) override;

  // Runs what CallSoon queued, in order, and what that queues in turn, until the queue
  // is empty; returns how many ran.
  int RunSoon();

  // The characters a face holds (the face's letter case does not count).
  void SetFontHolds(const std::string& face, std::u32string characters);
  void SetSystemColor(Color systemColor, Color shown) { systemColors_[systemColor] = shown; }

  // Finding what the program made; nullptr where there is none (alive).
  StandInForm* FindForm(const std::string& name);
  StandInForm& Of(TForm& form);
  StandInButton* FindButton(TForm& form, const std::string& name);
  StandInButton& Of(TBitBtn& button);
  StandInTimer* FindTimer(TForm& form, const std::string& name);
  StandInTimer& Of(TTimer& timer);
  StandInPaintBox* FindPaintBox(TForm& form, const std::string& name);
  StandInPaintBox& Of(TPaintBox& box);
  StandInControl* FindControl(TForm& form, const std::string& name);
  StandInControl& Of(TGraphicControl& control);
  const std::vector<StandInForm*>& Forms() const { return forms_; }
  const std::vector<StandInButton*>& Buttons() const { return buttons_; }

  // Playing the user and the window system.
  void TypeKey(TForm& form, char key);
  void Click(TBitBtn& button) { Click(Of(button)); }
  void Click(StandInButton& button);
  void Click(TPaintBox& box);
  // Clicks a windowless control where it is enabled and visible.
  void Click(TGraphicControl& control);
  // Runs the timer's handler where it is enabled; returns whether it ran.
  bool Tick(TTimer& timer);
  void CloseBox(TForm& form) { Of(form).Close(); }
  // Paints a windowless control on a fresh recording canvas and returns it. The set
  // keeps every canvas it painted on, so that what it returns can be read in the same
  // expression and later.
  StandInCanvas* PaintControl(TGraphicControl& control);

  // Answers every modal loop: called with the form once it is shown modally.
  std::function<void(StandInForm& form)> answerModal;
  Rect workArea{0, 0, 1024, 768};
  std::optional<Size> screenSize = Size{1024, 768};
  int screenBits = 32;
  int screenRefresh = 60;
  Size virtualScreen{1024, 768};
  bool positionsKnown = true;
  TIcon appIcon;
  std::vector<std::function<void()>> soon;  // queued by CallSoon, not yet run

  // What happened, in order.
  struct ModalRun {
    std::string name;
    std::string caption;
    Rect outer;
    int result;
  };
  std::vector<std::string> formsMade;  // their names
  std::vector<ModalRun> modalRuns;
  std::vector<unsigned> beeps;
  std::vector<int> terminations;  // the exit codes TerminateApplication was given
  struct Message {
    std::string text, title;  // UTF-8
  };
  std::vector<Message> messages;
  struct Rendered {
    FontSpec font;
    std::string text;
    Color color;
    bool opaque;
  };
  std::vector<Rendered> rendered;

  // Kept by the peers themselves.
  std::vector<StandInForm*> forms_;
  std::vector<StandInPaintBox*> boxes_;
  std::vector<StandInTimer*> timers_;
  std::vector<StandInButton*> buttons_;
  std::vector<StandInControl*> controls_;

 private:
  std::map<std::string, std::u32string> fontChars_;
  std::vector<std::unique_ptr<StandInCanvas>> paintedCanvases_;
  std::map<Color, Color> systemColors_;
};

// Installs a stand-in widgetset for its lifetime.
class StandInScope {
 public:
  StandInScope() { UseWidgetset(&set); }
  ~StandInScope() { UseWidgetset(nullptr); }
  StandInScope(const StandInScope&) = delete;
  StandInScope& operator=(const StandInScope&) = delete;
  StandInWidgetset set;
};
