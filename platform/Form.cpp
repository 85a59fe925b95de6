/*
 * Joins the program's forms and components to the window system: each constructor has the current
 * widgetset make a peer, and later calls are handed on to it. Events come back the other way, the
 * peer calling methods such as Shown, Tick or Paint, which run the handler the program has set.
 * Captions, fonts and a graphic control's bounds are also kept here, so their setters must update
 * both the member and the peer; a form's or button's geometry is asked of the peer.
 */
#include "platform/Form.h"

#include "platform/Widgetset.h"

// The peer is declared last and so made last: MakeForm gets a form whose name, caption, font and
// colour can already be read, though a derived class's own part is not built yet. On destruction
// the peer goes first, while those members still exist.
TForm::TForm(const FormValues& values)
    : name_(values.name),
      caption_(values.caption),
      font_(values.font),
      color_(values.color),
      kind_(values.kind),
      peer_(CurrentWidgetset().MakeForm(*this, values)) {}

// Defined here rather than in the header, where the peer is only a forward declaration and
// unique_ptr could not delete it.
TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetCaption(caption);
}

void TForm::SetIcon(const TIcon& icon) { peer_->SetIcon(icon); }

void TForm::SetFont(const FontSpec& font) {
  font_ = font;
  peer_->SetFont(font);
}

Rect TForm::OuterRect() const { return peer_->OuterRect(); }
Size TForm::ClientSize() const { return peer_->ClientSize(); }
void TForm::Place(const Rect& outer) { peer_->Place(outer); }
void TForm::PlaceWithinReach(const Rect& outer) { peer_->PlaceWithinReach(outer); }
void TForm::Centre() { peer_->Centre(); }
void TForm::FixOuterSize(Size outer) { peer_->FixOuterSize(outer); }
void TForm::FixClientSize(Size client) { peer_->FixClientSize(client); }
void TForm::OnFitted(std::function<void()> fitted) { peer_->OnFitted(std::move(fitted)); }
void TForm::ReturnToNormalState() { peer_->ReturnToNormalState(); }
void TForm::BringToFront(const std::string& activationToken) { peer_->BringToFront(activationToken); }

void TForm::Show() { peer_->Show(); }
void TForm::Hide() { peer_->Hide(); }
bool TForm::Visible() const { return peer_->Visible(); }

// The flag is put back also when the modal loop is left by an exception.
int TForm::ShowModal() {
  struct ModalScope {
    bool& modal;
    explicit ModalScope(bool& m) : modal(m) { modal = true; }
    ~ModalScope() { modal = false; }
  } scope(modal_);
  return peer_->ShowModal();
}

void TForm::EndModal(int result) {
  // Passed on only while ShowModal runs, so a button with a modal result may also sit on a form
  // opened with Show.
  if (modal_) peer_->EndModal(result);
}

void TForm::Close() { peer_->Close(); }

void TForm::Shown() {
  // Calling an empty std::function throws, so a handler left unset has to be tested for first.
  if (OnShow) OnShow();
}

void TForm::CloseRequested() {
  if (OnClose) OnClose();
}

void TForm::KeyTyped(char key) {
  // The handler gets a reference to this method's own copy: a change it makes to the key ends here
  // and does not reach the peer.
  if (OnKeyPress) OnKeyPress(key);
}

TPaintBox::TPaintBox(TForm& owner, const PaintBoxValues& values)
    : peer_(CurrentWidgetset().MakePaintBox(owner, *this, values)) {}
TPaintBox::~TPaintBox() = default;
int TPaintBox::Width() const { return peer_->Width(); }
int TPaintBox::Height() const { return peer_->Height(); }
void TPaintBox::SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) {
  peer_->SetPainter(canvas, std::move(draw));
}
void TPaintBox::PaintWhole() { peer_->PaintWhole(); }
void TPaintBox::PaintChanged(const std::vector<PixelRect>& changed) { peer_->PaintChanged(changed); }
bool TPaintBox::Painted() const { return peer_->Painted(); }
bool TPaintBox::SharesImage() const { return peer_->SharesImage(); }

TTimer::TTimer(TForm& owner, const TimerValues& values)
    : interval_(values.interval), peer_(CurrentWidgetset().MakeTimer(owner, *this, values)) {}
TTimer::~TTimer() = default;
bool TTimer::Enabled() const { return peer_->Enabled(); }
void TTimer::SetEnabled(bool enabled) { peer_->SetEnabled(enabled); }
void TTimer::Restart() { peer_->Restart(); }
void TTimer::Tick() {
  if (OnTimer) OnTimer();
}

TBitBtn::TBitBtn(TForm& owner, const ButtonValues& values)
    : owner_(owner),
      name_(values.name),
      caption_(values.caption),
      modalResult_(values.modalResult),
      peer_(CurrentWidgetset().MakeButton(owner, *this, values)) {}
TBitBtn::~TBitBtn() = default;

void TBitBtn::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetCaption(caption);
}

Rect TBitBtn::Bounds() const { return peer_->Bounds(); }
void TBitBtn::SetBounds(const Rect& bounds) { peer_->SetBounds(bounds); }
void TBitBtn::Move(Point topLeft) {
  // The size is read back from the peer and kept: a button at (10, 10) of 75 x 25 moved to (40,
  // 60) gets the bounds (40, 60, 75, 25).
  const Rect now = Bounds();
  SetBounds({topLeft.x, topLeft.y, now.width, now.height});
}
bool TBitBtn::Enabled() const { return peer_->Enabled(); }
void TBitBtn::SetEnabled(bool enabled) { peer_->SetEnabled(enabled); }
bool TBitBtn::Focused() const { return peer_->Focused(); }
void TBitBtn::SetFocus() { peer_->SetFocus(); }
void TBitBtn::ShowHints(bool show) { peer_->ShowHints(show); }

// The modal result first: a click handler may still end the form otherwise. The
// handler is copied, as it may destroy the button.
void TBitBtn::Click() {
  if (!Enabled()) return;
  // 0 means the button has no result of its own. With kModalCancel, 2 goes to the form, and
  // OnClick still runs afterwards.
  if (modalResult_ != 0) owner_.EndModal(modalResult_);
  if (const std::function<void()> handler = OnClick) handler();
}

TGraphicControl::TGraphicControl(TForm& owner, const ControlValues& values)
    : owner_(owner),
      name_(values.name),
      bounds_(values.bounds),
      font_(values.font),
      peer_(CurrentWidgetset().MakeGraphicControl(owner, *this, values)) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetBounds(const Rect& bounds) {
  // Bounds that stay the same cost no call to the peer; this relies on bounds_ changing nowhere
  // but here once constructed.
  if (bounds == bounds_) return;
  bounds_ = bounds;
  peer_->SetBounds(bounds);
}

void TGraphicControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  peer_->SetEnabled(enabled);
}

void TGraphicControl::SetVisible(bool visible) {
  visible_ = visible;
  peer_->SetVisible(visible);
}

void TGraphicControl::SetCursor(MouseCursor cursor) {
  // The cursor starts as Arrow, so asking for Arrow first does nothing.
  if (cursor == cursor_) return;
  cursor_ = cursor;
  peer_->SetCursor(cursor);
}

void TGraphicControl::Invalidate() { peer_->Invalidate(); }

void TGraphicControl::Paint(PaintCanvas& canvas) {
  if (OnPaint) OnPaint(canvas);
}

void TGraphicControl::Clicked() {
  // Run from a copy, as in TBitBtn::Click; no member may be used after the call.
  if (const std::function<void()> handler = OnClick) handler();
}

// The label keeps no text or position itself: both go to the peer, which is also asked for the
// bounds.
TLabel::TLabel(TForm& owner, const char* name, Point topLeft, const ReadableText& text)
    : peer_(CurrentWidgetset().MakeLabel(owner, name, topLeft, text)) {}
TLabel::~TLabel() = default;
Rect TLabel::Bounds() const { return peer_->Bounds(); }

TImage::TImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon)
    : peer_(CurrentWidgetset().MakeImage(owner, name, topLeft, icon)) {}
TImage::~TImage() = default;
Rect TImage::Bounds() const { return peer_->Bounds(); }
