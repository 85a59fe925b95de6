// The form peer: the form's window, a QWidget for a main window or a QDialog of fixed
// size, with its outer geometry.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <type_traits>

#include "platform/qt/Activation.h"
#include "platform/qt/OwnTitleBar.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtPeers.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "platform/qt/WindowGeometry.h"

namespace {

// Keys held with Ctrl, Alt or the system key are commands for the system, never
// characters for the form.
bool IsCommandChord(Qt::KeyboardModifiers modifiers) {
  return (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// The character a key press types: one Windows-1252 character without a command chord.
bool TypedCharacter(const QKeyEvent& event, char& key) {
  const std::string typed = FromQt(event.text());
  if (typed.size() != 1 || IsCommandChord(event.modifiers())) return false;
  key = typed[0];
  return true;
}

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// The keys a dialog answers itself after its form has seen them: the default button
// and Escape.
bool IsDialogKey(const QKeyEvent& event) { return IsEnter(event) || event.key() == Qt::Key_Escape; }

// The window of a form: the main window (QWidget) or a dialog (QDialog), telling its
// form of keys, shows and requests to close.
template <class Base>
class FormWindow : public Base {
 public:
  static constexpr bool kDialog = std::is_base_of_v<QDialog, Base>;

  FormWindow(TForm& owner, const FormValues& values, Qt::WindowFlags flags)
      : Base(nullptr, flags), owner_(owner), values_(values) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if constexpr (kDialog) {
      auto* focused = qobject_cast<QPushButton*>(this->focusWidget());
      if (values_.returnPressesFocused && IsEnter(*event) && focused != nullptr) {
        focused->click();
        return;
      }
    }
    char key = 0;
    if (TypedCharacter(*event, key)) {
      owner_.KeyTyped(key);
      if (!kDialog || !IsDialogKey(*event)) return;
    }
    Base::keyPressEvent(event);
  }

  // A restore from the task bar is no new show.
  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!event->spontaneous()) owner_.Shown();
  }

  // The form hears of every request once. While its handler runs, Qt itself turns
  // further requests away: the window system's while a modal dialog is open, and
  // close() calls because the window is closing already. A modal dialog its handler
  // has not ended ends as by its close box.
  void closeEvent(QCloseEvent* event) override {
    owner_.CloseRequested();
    if constexpr (kDialog) {
      if (this->isVisible()) this->done(kModalCancel);
    } else if (closedWhileModal) {
      closedWhileModal();
    }
    event->accept();
  }

 public:
  // A main window shown modally ends its loop when it closes.
  std::function<void()> closedWhileModal;

 protected:

  // Escape: only a form that allows it ends as by its close box.
  void Reject() {
    if (values_.escapeCloses) this->close();
  }

  TForm& owner_;
  const FormValues values_;
};

class MainWindow : public FormWindow<QWidget> {
 public:
  MainWindow(TForm& owner, const FormValues& values) : FormWindow(owner, values, Qt::WindowFlags()) {}
};

class DialogWindow : public FormWindow<QDialog> {
 public:
  DialogWindow(TForm& owner, const FormValues& values) : FormWindow(owner, values, kFixedDialogFlags) {}

 protected:
  void reject() override { Reject(); }
};

std::unique_ptr<QWidget> MakeWindow(TForm& owner, const FormValues& values) {
  if (values.kind == FormKind::MainWindow) return std::make_unique<MainWindow>(owner, values);
  return std::make_unique<DialogWindow>(owner, values);
}

// A dialog's texts must fit its fixed size: its font is resolved at once, with the
// fallbacks of ResolveFont. A main window shows no text of its own (its picture is its
// paint box's), so its font is named only: the first frame is not kept waiting for the
// lookup of the system's fonts, which takes a while.
QFont FormFont(const FormValues& values) {
  if (values.kind != FormKind::MainWindow) return ResolveFont(values.font);
  QFont font(ToQt(values.font.name));
  font.setPixelSize(values.font.pixels);
  return font;
}

}  // namespace

QtFormPeer::QtFormPeer(TForm& owner, const FormValues& values)
    : values_(values), widget_(MakeWindow(owner, values)), outer_(nullptr) {
  widget_->setObjectName(values.name);
  widget_->setWindowTitle(ToQt(values.caption));
  widget_->setGeometry(ToQRect(values.bounds));
  widget_->setFont(FormFont(values));
  QPalette colours = widget_->palette();
  colours.setColor(QPalette::Window, ResolveColor(values.color));
  widget_->setPalette(colours);
  outer_ = new WindowGeometry(widget_.get());
}

QtFormPeer::~QtFormPeer() = default;

void QtFormPeer::SetCaption(const std::string& caption) { widget_->setWindowTitle(ToQt(caption)); }

void QtFormPeer::SetIcon(const TIcon& icon) {
  widget_->setWindowIcon(icon.Empty() ? QIcon() : icon.Get()->icon);
}

void QtFormPeer::SetFont(const FontSpec& font) { widget_->setFont(ResolveFont(font)); }

Rect QtFormPeer::OuterRect() const {
  const QRect r = outer_->Rect();
  return {r.x(), r.y(), r.width(), r.height()};
}

// The own title bar, where there is one, is no part of the client area.
Size QtFormPeer::ClientSize() const {
  const int bar = outer_->TitleBar() != nullptr ? OwnTitleBar::kHeight : 0;
  return {widget_->width(), widget_->height() - bar};
}

void QtFormPeer::Place(const Rect& outer) { outer_->Place(ToQRect(outer)); }
void QtFormPeer::PlaceWithinReach(const Rect& outer) { outer_->PlaceWithinReach(ToQRect(outer)); }
void QtFormPeer::Centre() { outer_->Centre(); }
void QtFormPeer::FixOuterSize(Size outer) { outer_->FixOuterSize({outer.width, outer.height}); }
void QtFormPeer::FixClientSize(Size client) { outer_->FixClientSize({client.width, client.height}); }
void QtFormPeer::OnFitted(std::function<void()> fitted) { outer_->OnFitted(std::move(fitted)); }

// The window manager answers in its own time: wait for it, a second at most, and a
// moment more for the normal geometry to arrive.
void QtFormPeer::ReturnToNormalState() {
  QWidget* window = widget_.get();
  if (!(window->windowState() & kSpecialStates)) return;
  window->setWindowState(Qt::WindowNoState);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1000 && (window->windowState() & kSpecialStates)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  }
  const qint64 normalAt = waited.elapsed();
  while (waited.elapsed() < normalAt + 150) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void QtFormPeer::BringToFront(const std::string& activationToken) {
  BringWindowToFront(widget_.get(), activationToken);
}

void QtFormPeer::Show() { widget_->show(); }
void QtFormPeer::Hide() { widget_->hide(); }
bool QtFormPeer::Visible() const { return widget_->isVisible(); }

// A form ended by anything but EndModal or its close box (its loop ended under it by
// the application's end) answers as its close box does.
int QtFormPeer::ShowModal() {
  int result = 0;
  if (auto* dialog = qobject_cast<QDialog*>(widget_.get())) {
    result = dialog->exec();
  } else {
    result = RunMainWindowModally();
  }
  return result == 0 ? kModalCancel : result;
}

// A main window has no modal loop of Qt's: one of its own, the window modal meanwhile.
int QtFormPeer::RunMainWindowModally() {
  auto* window = static_cast<MainWindow*>(widget_.get());
  QEventLoop loop;
  modalLoop_ = &loop;
  modalResult_ = 0;
  window->closedWhileModal = [this] { EndModal(kModalCancel); };
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  loop.exec();
  window->closedWhileModal = nullptr;
  modalLoop_ = nullptr;
  window->hide();
  window->setWindowModality(Qt::NonModal);
  return modalResult_;
}

void QtFormPeer::EndModal(int result) {
  if (auto* dialog = qobject_cast<QDialog*>(widget_.get())) return dialog->done(result);
  if (modalLoop_ == nullptr) return;
  modalResult_ = result;
  modalLoop_->exit();
}

void QtFormPeer::Close() { widget_->close(); }

QtFormPeer& QtPeerOf(TForm& form) { return dynamic_cast<QtFormPeer&>(form.Peer()); }

QWidget* FormWidget(TForm& form) { return QtPeerOf(form).Widget(); }

WindowGeometry& FormGeometry(TForm& form) { return QtPeerOf(form).Geometry(); }
