/*
 * Plays a window system in memory, so that code using forms, paint boxes, timers, buttons and
 * controls runs with no window on a screen. Each peer enters itself in a list of the widgetset
 * when made and leaves it when destroyed, so the widgetset has to outlive its peers; the searches
 * by name, the focus and the played keys run over those lists. Peers keep geometry, state and
 * counts for a test to read, and call back into the platform object that owns them. The test
 * drives everything: it types, clicks and ticks, answers modal forms through answerModal and runs
 * queued tasks with RunSoon.
 */
#include "tests/standin/StandInWidgetset.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/Icon.h"
#include "platform/TextPainter.h"

namespace {

template <typename T>
void Forget(std::vector<T*>& list, T* peer) {
  // The remaining peers keep their order, which decides the first button to get the focus and
  // which peer a search by name finds first.
  list.erase(std::remove(list.begin(), list.end(), peer), list.end());
}

std::string LowerCase(std::string text) {
  // tolower is defined only for values of unsigned char and EOF; a char above 0x7F may be
  // negative, hence the inner cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Empty text is one line, and a break at the end opens another: "a\n" gives 2.
int TextLines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Characters of UTF-8: every byte but those that continue a character.
int Characters(const std::string& utf8, std::size_t start, std::size_t stop) {
  int count = 0;
  // A continuing byte has 10 as its top two bits. For the two bytes C3 A4, C3 masked is C0 and
  // counts, A4 masked is 80 and does not, so the result is one character.
  for (std::size_t i = start; i < stop; ++i) count += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  return count;
}

// Counts characters, without the line breaks. For "ab\nabcd" the first pass measures 0 to 2 and
// gives 2, the second 3 to 7 and gives 4; finding no further break ends the loop.
int LongestLine(const std::string& text) {
  int longest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    longest = std::max(longest, Characters(text, start, stop));
    if (end == std::string::npos) return longest;
    start = end + 1;
  }
}

}  // namespace

// Forms.

StandInForm::StandInForm(StandInWidgetset& set, TForm& owner, const FormValues& values)
    : set_(set),
      owner_(owner),
      values_(values),
      name_(values.name),
      caption_(values.caption),
      font_(values.font),
      outer_{values.bounds.left, values.bounds.top, values.bounds.width + kFrame.left + kFrame.right,
             values.bounds.height + kFrame.top + kFrame.bottom} {
  set_.forms_.push_back(this);
  // The name stays here after the form is gone, while forms_ holds living forms only.
  set_.formsMade.push_back(name_);
}

StandInForm::~StandInForm() { Forget(set_.forms_, this); }

void StandInForm::SetIcon(const TIcon& icon) {
  iconSet_ = true;
  icon_ = icon.Get();
}

Size StandInForm::ClientSize() const {
  // Derived from the outer size at each call, so a paint box that fills the form follows every
  // change of size.
  return {outer_.width - kFrame.left - kFrame.right, outer_.height - kFrame.top - kFrame.bottom};
}

void StandInForm::Place(const Rect& outer) {
  ++placements;
  outer_.left = outer.left;
  outer_.top = outer.top;
  // Once the size is fixed, only the position is taken. A form fixed at 200 x 100 and placed at
  // 10, 20 with 500 x 400 moves to 10, 20 and stays 200 x 100.
  if (!fixed_) {
    outer_.width = outer.width;
    outer_.height = outer.height;
  }
  Fitted();
}

// Nothing is brought within reach here: the rectangle is taken as given and the request is
// counted. One call raises placements as well, through Place.
void StandInForm::PlaceWithinReach(const Rect& outer) {
  ++placementsWithinReach;
  Place(outer);
}

void StandInForm::Centre() {
  ++centrings;
  const Rect& area = set_.workArea;
  // In a work area 800 wide, a form 393 wide starts 203 from its left edge. A form wider than the
  // area starts left of it: 1000 in 800 gives -100.
  outer_.left = area.left + (area.width - outer_.width) / 2;
  outer_.top = area.top + (area.height - outer_.height) / 2;
  Fitted();
}

void StandInForm::FixOuterSize(Size outer) {
  // From now on Place cannot change the size; another call of this function still can.
  fixed_ = true;
  outer_.width = outer.width;
  outer_.height = outer.height;
  Fitted();
}

void StandInForm::FixClientSize(Size client) {
  // The frame is added here and taken off again in ClientSize, which then returns exactly the size
  // asked for.
  FixOuterSize({client.width + kFrame.left + kFrame.right, client.height + kFrame.top + kFrame.bottom});
}

void StandInForm::Fitted() {
  if (fitted_) fitted_();
}

// The first button made has the focus when the form is first shown, as the first in
// the tab order.
void StandInForm::Show() {
  ++shows;
  visible_ = true;
  // Only the first show hands out the focus; a later one leaves it where it was.
  if (!everShown_) {
    everShown_ = true;
    StandInButton* first = nullptr;
    bool anyFocused = false;
    for (StandInButton* button : set_.buttons_) {
      if (&button->Form() != &owner_) continue;
      if (first == nullptr) first = button;
      // A button focused before the first show keeps the focus.
      anyFocused = anyFocused || button->Focused();
    }
    if (first != nullptr && !anyFocused) first->SetFocus();
  }
  // Called last, and at every show, so the owner's handler finds the form marked visible and the
  // focus already given.
  owner_.Shown();
}

// There is no event loop: the form is shown, answerModal gets one chance to play the user, and a
// form still open after that is closed, so the call always comes to an end.
int StandInForm::ShowModal() {
  if (inModal_) throw std::logic_error("ShowModal of a form shown modally already: " + name_);
  ++modalRuns;
  inModal_ = true;
  // Cleared before Show, because the show handler may already end the run; answerModal is then not
  // asked.
  modalEnded_ = false;
  modalResult_ = 0;
  Show();
  if (set_.answerModal && !modalEnded_) set_.answerModal(*this);
  if (!modalEnded_) Close();
  inModal_ = false;
  visible_ = false;
  // Recorded once the result is final, so a test can read name, place and result even after the
  // form is destroyed.
  set_.modalRuns.push_back({name_, caption_, outer_, modalResult_});
  return modalResult_;
}

void StandInForm::EndModal(int result) {
  // The first result stands; a second one, or one given outside a modal run, is ignored.
  if (!inModal_ || modalEnded_) return;
  modalEnded_ = true;
  modalResult_ = result;
}

void StandInForm::Close() {
  ++closes;
  // The owner is told first. If its handler ends the modal run with a result of its own, the
  // cancel below no longer changes it.
  owner_.CloseRequested();
  visible_ = false;
  EndModal(kModalCancel);
}

// Paint boxes.

StandInPaintBox::StandInPaintBox(StandInWidgetset& set, TForm& form, TPaintBox& owner, const PaintBoxValues& values)
    : set_(set), form_(form), owner_(owner), name_(values.name), bounds_(values.bounds), fillsForm_(values.fillsForm) {
  set_.boxes_.push_back(this);
}

StandInPaintBox::~StandInPaintBox() { Forget(set_.boxes_, this); }

int StandInPaintBox::Width() const { return fillsForm_ ? form_.ClientSize().width : bounds_.width; }
int StandInPaintBox::Height() const { return fillsForm_ ? form_.ClientSize().height : bounds_.height; }

void StandInPaintBox::SetPainter(Canvas* canvas, std::function<void(bool)> draw) {
  canvas_ = canvas;
  draw_ = std::move(draw);
  // The new painter has drawn nothing yet, so an empty PaintChanged before its first draw reports
  // nothing painted.
  drawnBefore_ = false;
}

void StandInPaintBox::PaintWhole() {
  ++wholeCalls;
  Draw(true);
}

void StandInPaintBox::PaintChanged(const std::vector<PixelRect>& changed) {
  ++changedCalls;
  lastChanged = changed;
  if (changed.empty()) {  // nothing to change
    // No draw, no count in changedDraws and no OnPainted; painted_ only tells whether an earlier
    // picture still stands on a visible form.
    painted_ = drawnBefore_ && form_.Visible();
    return;
  }
  Draw(false);
}

// The painter draws into the box's picture where its canvas has the box's size, as
// into the pixels shown; else into the canvas as it is.
void StandInPaintBox::Draw(bool whole) {
  // Cleared first, so that each early return below leaves the box reported as not painted.
  painted_ = false;
  if (!form_.Visible() || canvas_ == nullptr || !draw_) return;
  const int width = Width(), height = Height();
  const bool attach = canvas_->Width() == width && canvas_->Height() == height && width > 0 && height > 0;
  if (attach) {
    // At an unchanged size the pixels stay, so a partial draw adds to the picture drawn before.
    shown_.resize(static_cast<std::size_t>(width) * height);
    canvas_->Attach(shown_.data(), width);
  }
  draw_(whole);
  // Detached before OnPainted runs, so the handler finds the canvas no longer drawing into shown_.
  if (attach) canvas_->Detach();
  ++(whole ? wholeDraws : changedDraws);
  painted_ = true;
  drawnBefore_ = true;
  if (owner_.OnPainted) owner_.OnPainted();
}

// Timers.

StandInTimer::StandInTimer(StandInWidgetset& set, TForm& form, TTimer& owner, const TimerValues& values)
    : set_(set), form_(form), owner_(owner), name_(values.name), precise_(values.precise) {
  set_.timers_.push_back(this);
}

StandInTimer::~StandInTimer() { Forget(set_.timers_, this); }

// Buttons.

StandInButton::StandInButton(StandInWidgetset& set, TForm& form, TBitBtn& owner, const ButtonValues& values)
    : set_(set),
      form_(form),
      owner_(owner),
      values_(values),
      name_(values.name),
      caption_(values.caption),
      bounds_(values.bounds) {
  set_.buttons_.push_back(this);
}

StandInButton::~StandInButton() { Forget(set_.buttons_, this); }

void StandInButton::SetFocus() {
  // One button has the focus in each form; those of other forms keep theirs. The loop passes this
  // button too, so its own flag is set afterwards.
  for (StandInButton* other : set_.buttons_) {
    if (&other->Form() == &form_) other->LoseFocus();
  }
  focused_ = true;
}

// Controls.

StandInControl::StandInControl(StandInWidgetset& set, TForm& form, Kind kind, const char* name, Rect bounds)
    : set_(set), form_(form), kind_(kind), name_(name), bounds_(bounds) {
  set_.controls_.push_back(this);
}

StandInControl::~StandInControl() { Forget(set_.controls_, this); }

// The recording canvas.

int StandInCanvas::TextWidth(const std::string& text) const {
  // One fixed width for each byte, whatever the letter, which makes expected positions plain
  // arithmetic.
  return static_cast<int>(text.size()) * StandInWidgetset::CharWidth(StandInWidgetset::PixelsOf(Font()));
}

int StandInCanvas::TextWidth(char32_t) const { return StandInWidgetset::CharWidth(StandInWidgetset::PixelsOf(Font())); }

int StandInCanvas::TextHeight(const std::string&) const {
  // The text is not looked at, so line breaks add no height.
  return StandInWidgetset::LineHeight(StandInWidgetset::PixelsOf(Font()));
}

void StandInCanvas::TextOut(int x, int y, const std::string& text) {
  Record(Drawn::What::Text, x, y, x + TextWidth(text), y + TextHeight(text), text, 0);
}

void StandInCanvas::TextOut(int x, int y, char32_t character) {
  // A single character is recorded with empty text, and a string with character 0, so the two
  // kinds of call can be told apart.
  Record(Drawn::What::Text, x, y, x + TextWidth(character), y + TextHeight(""), "", character);
}

void StandInCanvas::Ellipse(int x1, int y1, int x2, int y2) { Record(Drawn::What::Ellipse, x1, y1, x2, y2, "", 0); }

void StandInCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record(Drawn::What::Rectangle, x1, y1, x2, y2, "", 0);
}

void StandInCanvas::Record(Drawn::What what, int x1, int y1, int x2, int y2, const std::string& text,
                           char32_t character) {
  // Font, colours and brush go in with every entry, as they are at the moment of the call.
  drawn.push_back({what, x1, y1, x2, y2, text, character, Font(), PenColor(), BrushColor(), Brush()});
}

// The widgetset.

int StandInWidgetset::PixelsOf(const CanvasFont& font) {
  // A negative height gives the pixels directly: -11 is 11. A positive one loses 3, so 16 is 13,
  // and never falls below 1.
  if (font.height < 0) return -font.height;
  if (font.height == 0) return kDefaultFontPixels;
  return std::max(1, font.height - 3);
}

std::unique_ptr<FormPeer> StandInWidgetset::MakeForm(TForm& owner, const FormValues& values) {
  // The caller owns the peer; the widgetset's own list holds a plain pointer that the peer's
  // destructor takes out.
  return std::make_unique<StandInForm>(*this, owner, values);
}

std::unique_ptr<PaintBoxPeer> StandInWidgetset::MakePaintBox(TForm& owner, TPaintBox& box,
                                                             const PaintBoxValues& values) {
  return std::make_unique<StandInPaintBox>(*this, owner, box, values);
}

std::unique_ptr<TimerPeer> StandInWidgetset::MakeTimer(TForm& owner, TTimer& timer, const TimerValues& values) {
  return std::make_unique<StandInTimer>(*this, owner, timer, values);
}

std::unique_ptr<ButtonPeer> StandInWidgetset::MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) {
  return std::make_unique<StandInButton>(*this, owner, button, values);
}

std::unique_ptr<ControlPeer> StandInWidgetset::MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                                  const ControlValues& values) {
  auto peer = std::make_unique<StandInControl>(*this, owner, StandInControl::Kind::Graphic, values.name, values.bounds);
  // Of finds the peer of a graphic control by this pointer.
  peer->graphic = &control;
  return peer;
}

// A label is sized to its text in the form's font.
std::unique_ptr<ControlPeer> StandInWidgetset::MakeLabel(TForm& owner, const char* name, Point topLeft,
                                                         const ReadableText& text) {
  const std::string& utf8 = text.Utf8();
  const int pixels = owner.Font().pixels;
  // The width counts characters, unlike TextExtent, which counts bytes. "ab\nabcd" becomes 4
  // characters wide and 2 lines high.
  const Rect bounds{topLeft.x, topLeft.y, LongestLine(utf8) * CharWidth(pixels), TextLines(utf8) * LineHeight(pixels)};
  auto peer = std::make_unique<StandInControl>(*this, owner, StandInControl::Kind::Label, name, bounds);
  peer->text = utf8;
  return peer;
}

std::unique_ptr<ControlPeer> StandInWidgetset::MakeImage(TForm& owner, const char* name, Point topLeft,
                                                         StandardIcon icon) {
  auto peer = std::make_unique<StandInControl>(*this, owner, StandInControl::Kind::Image, name,
                                               Rect{topLeft.x, topLeft.y, 32, 32});
  peer->icon = icon;
  return peer;
}

std::unique_ptr<PaintCanvas> StandInWidgetset::MakeMeasuringCanvas() { return std::make_unique<StandInCanvas>(); }

bool StandInWidgetset::FontHolds(const std::string& face, char32_t character) {
  // Names of faces match whatever the case of their ASCII letters; a face the test never set holds
  // no character.
  const auto found = fontChars_.find(LowerCase(face));
  return found != fontChars_.end() && found->second.find(character) != std::u32string::npos;
}

void StandInWidgetset::SetFontHolds(const std::string& face, std::u32string characters) {
  // Replaces what was set for the face before, rather than adding to it.
  fontChars_[LowerCase(face)] = std::move(characters);
}

Size StandInWidgetset::TextExtent(const FontSpec& font, const std::string& text) {
  return {static_cast<int>(text.size()) * CharWidth(font.pixels), LineHeight(font.pixels)};
}

void StandInWidgetset::RenderText(const FontSpec& font, const std::string& text, Color color,
                                  const Color* background, TextPicture& picture) {
  const Size extent = TextExtent(font, text);
  picture.width = extent.width;
  picture.height = extent.height;
  // No glyphs: the whole extent is filled with the text's colour. The background is only noted as
  // given or not, in the entry below.
  picture.pixels.assign(static_cast<std::size_t>(extent.width) * extent.height,
                        Canvas::PixelFromColor(ResolvedColor(color)));
  rendered.push_back({font, text, color, background != nullptr});
}

// The classic Windows scheme where the test set nothing else.
Color StandInWidgetset::SystemColor(Color systemColor) {
  const auto found = systemColors_.find(systemColor);
  if (found != systemColors_.end()) return found->second;
  switch (systemColor) {
    case kButtonFaceColor: return 0xC0C0C0;
    case kButtonShadowColor: return 0x808080;
    case kButtonHighlightColor: return 0xFFFFFF;
    // Any other system colour comes back as black, not as an error.
    default: return 0x000000;
  }
}

void StandInWidgetset::ShowPlainMessage(const ReadableText& text, const ReadableText& title) {
  // Returns at once; the message is only kept for the test.
  messages.push_back({text.Utf8(), title.Utf8()});
}

// Finding.

StandInForm* StandInWidgetset::FindForm(const std::string& name) {
  // The form made first wins where two share a name; null where none has it.
  for (StandInForm* form : forms_) {
    if (form->Name() == name) return form;
  }
  return nullptr;
}

// The cast throws std::bad_cast for a form whose peer another widgetset made.
StandInForm& StandInWidgetset::Of(TForm& form) { return dynamic_cast<StandInForm&>(form.Peer()); }

StandInButton* StandInWidgetset::FindButton(TForm& form, const std::string& name) {
  for (StandInButton* button : buttons_) {
    if (&button->Form() == &form && button->Name() == name) return button;
  }
  return nullptr;
}

StandInButton& StandInWidgetset::Of(TBitBtn& button) { return dynamic_cast<StandInButton&>(button.Peer()); }

StandInTimer* StandInWidgetset::FindTimer(TForm& form, const std::string& name) {
  for (StandInTimer* timer : timers_) {
    if (&timer->Form() == &form && timer->Name() == name) return timer;
  }
  return nullptr;
}

StandInTimer& StandInWidgetset::Of(TTimer& timer) {
  for (StandInTimer* peer : timers_) {
    if (&peer->Owner() == &timer) return *peer;
  }
  // Throws instead of returning null, as the caller gets a reference.
  throw std::logic_error("no stand-in peer for the timer");
}

StandInPaintBox* StandInWidgetset::FindPaintBox(TForm& form, const std::string& name) {
  for (StandInPaintBox* box : boxes_) {
    if (&box->Form() == &form && box->Name() == name) return box;
  }
  return nullptr;
}

StandInPaintBox& StandInWidgetset::Of(TPaintBox& box) { return dynamic_cast<StandInPaintBox&>(box.Peer()); }

StandInControl* StandInWidgetset::FindControl(TForm& form, const std::string& name) {
  for (StandInControl* control : controls_) {
    if (&control->Form() == &form && control->Name() == name) return control;
  }
  return nullptr;
}

StandInControl& StandInWidgetset::Of(TGraphicControl& control) {
  for (StandInControl* peer : controls_) {
    if (peer->graphic == &control) return *peer;
  }
  throw std::logic_error("no stand-in peer for the control");
}

// Playing the user.

void StandInWidgetset::TypeKey(TForm& form, char key) {
  StandInForm& peer = Of(form);
  // Here Enter goes to the focused button alone and the form never sees the key. With no button
  // focused it goes on below, like any other key.
  if (key == '\r' && peer.Values().returnPressesFocused) {
    for (StandInButton* button : buttons_) {
      if (&button->Form() == &form && button->Focused()) return Click(*button);
    }
  }
  form.KeyTyped(key);
  // Escape closes only a form in its modal loop, and only after the form itself has had the key.
  if (key == '\x1b' && peer.Values().escapeCloses && peer.InModalLoop()) {
    peer.Close();
    return;
  }
  // Enter reaches the default button after the form's own handler. Returning right after the click
  // also keeps the loop off a list that the click may have changed.
  if (key != '\r') return;
  for (StandInButton* button : buttons_) {
    if (&button->Form() == &form && button->Values().isDefault) return Click(*button);
  }
}

void StandInWidgetset::Click(StandInButton& button) { button.Owner().Click(); }

void StandInWidgetset::Click(TPaintBox& box) {
  if (box.OnClick) box.OnClick();
}

void StandInWidgetset::Click(TGraphicControl& control) {
  // A disabled or hidden control ignores the click, as it would a user's.
  if (control.Enabled() && control.Visible()) control.Clicked();
}

bool StandInWidgetset::Tick(TTimer& timer) {
  // The result tells the test whether the timer ran; a disabled one does nothing.
  if (!Of(timer).Enabled()) return false;
  timer.Tick();
  return true;
}

StandInCanvas* StandInWidgetset::PaintControl(TGraphicControl& control) {
  // The widgetset owns the canvas through a pointer, so painting further controls does not move
  // the one returned here.
  StandInCanvas* canvas = paintedCanvases_.emplace_back(std::make_unique<StandInCanvas>()).get();
  control.Paint(*canvas);
  return canvas;
}

std::optional<ScreenMode> StandInWidgetset::PrimaryScreenMode() {
  // Without a size set by the test, the screen mode counts as unknown.
  if (!screenSize) return std::nullopt;
  return ScreenMode{screenSize->width, screenSize->height, screenBits, screenRefresh};
}

ReadableText StandInWidgetset::DefaultApplicationTitle(const std::string& executableFileName) {
  // Cut at the first dot, or the whole name without one. The first character stays as it is and
  // later ASCII capitals turn small: "PROBE.EXE" gives "Probe".
  std::string name = executableFileName.substr(0, executableFileName.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return ReadableText::FromUtf8(name);
}

// A task may queue more; each runs once, in the order queued.
int StandInWidgetset::RunSoon() {
  int ran = 0;
  while (!soon.empty()) {
    // Moved out and removed before it runs, because the task may append to the list and so move
    // its elements. Tasks added meanwhile run in this call and count too; one that always queues
    // itself again would never let it end.
    std::function<void()> task = std::move(soon.front());
    soon.erase(soon.begin());
    task();
    ++ran;
  }
  return ran;
}
