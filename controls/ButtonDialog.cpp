#include "controls/ButtonDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <vector>

#include "controls/ButtonGlyph.h"
#include "platform/Beep.h"
#include "platform/QtText.h"
#include "platform/TextPainter.h"
#include "platform/WindowGeometry.h"

namespace {

struct ButtonRow {
  std::uint16_t flag;
  const char* caption;
  std::uint16_t result;
};

// Creation order, which is also the order from left to right.
constexpr ButtonRow kRows[] = {
    {kButtonYes, "&Ja", 6},          {kButtonOk, "&Ok", 1},
    {kButtonNo, "&Nein", 7},         {kButtonAll, "A&lle", 8},
    {kButtonIgnore, "&Ignorieren", 5}, {kButtonRetry, "&Wiederholen", 4},
    {kButtonAbort, "&Abbrechen", 3}, {kButtonCancel, "A&bbrechen", 2},
};

constexpr std::uint16_t kClosedByCloseBox = 2;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kButtonPitch = 100;

struct KindStyle {
  const char* caption;
  QStyle::StandardPixmap icon;
  unsigned beep;
  bool sound;
};

KindStyle StyleOf(std::uint8_t kind) {
  switch (kind) {
    case 0: return {"Warnung", QStyle::SP_MessageBoxWarning, kBeepWarning, true};
    case 1: return {"Fehler", QStyle::SP_MessageBoxCritical, kBeepError, true};
    case 2: return {"Information", QStyle::SP_MessageBoxInformation, kBeepInformation, true};
    case 3: return {"Best\xE4tigen", QStyle::SP_MessageBoxQuestion, kBeepQuestion, true};
    default: return {"Information", QStyle::SP_MessageBoxInformation, 0, false};
  }
}

// The picture of a button by its result number; none for "ignore" and "all".
QPixmap Glyph(std::uint16_t result) {
  switch (result) {
    case 1:
    case 6: return ButtonGlyph(":/GLYPH_CHECK.bmp");
    case 2:
    case 3:
    case 7: return ButtonGlyph(":/GLYPH_CROSS.bmp");
    case 4: return ButtonGlyph(":/GLYPH_RETURN.bmp");
    default: return {};
  }
}

// What a plain label shows of a text: lines broken at CR LF, CR or LF, "&&" as "&"
// and a single "&" taken as an accelerator marker.
QString LabelText(const ReadableText& text) {
  QString shown;
  const QString raw = ToQt(text);
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c == '\r') {
      shown += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '&') {
      if (i + 1 < raw.size() && raw[i + 1] == '&') shown += '&', ++i;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The dialog window: its close box ends it with 2; Escape does nothing, as no button is
// the cancel button; Return and Enter press the button that has the focus. Its size is
// given with frame and title bar.
class ButtonForm : public QDialog {
 public:
  ButtonForm()
      : QDialog(nullptr, kFixedDialogFlags),
        outer(new WindowGeometry(this)) {}

  WindowGeometry* const outer;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); enter && focused != nullptr) {
      focused->click();
      return;
    }
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    done(kClosedByCloseBox);
    event->accept();
  }
  void reject() override {}
};

struct DialogState {
  ButtonForm* form = nullptr;
  QLabel* image = nullptr;
  QLabel* label = nullptr;
  std::vector<QPushButton*> buttons;
  int count = 0;  // n, the buttons the flags ask for
  int index = 0;  // i, the button being created
  QSize outer;
};

void AddDialogButton(DialogState& d, const char* caption, std::uint16_t result) {
  auto* button = new QPushButton(ToQt(caption), d.form);
  d.buttons.push_back(button);
  const int left = (d.outer.width() - d.count * kButtonPitch) / 2 + d.index * kButtonPitch;
  button->setGeometry(left, d.outer.height() - 60, kButtonWidth, kButtonHeight);
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  const QPixmap glyph = Glyph(result);
  if (!glyph.isNull()) {
    button->setIcon(glyph);
    button->setIconSize(glyph.size());
  }
  QObject::connect(button, &QPushButton::clicked, d.form, [form = d.form, result] { form->done(result); });
}

int CountFlags(std::uint16_t buttons) {
  int n = 0;
  for (const ButtonRow& row : kRows) n += (buttons & row.flag) != 0;
  return n;
}

}  // namespace

std::uint16_t ShowButtonDialog(const ReadableText& text, std::uint8_t kind, std::uint16_t buttons) {
  DialogState d;
  d.form = new ButtonForm;
  d.form->setFont(ResolveFont("MS Sans Serif", 11));
  const KindStyle style = StyleOf(kind);
  d.form->setWindowTitle(ToQt(style.caption));

  d.image = new QLabel(d.form);
  d.image->setObjectName("image");
  d.image->setPixmap(d.form->style()->standardIcon(style.icon).pixmap(32, 32));
  d.image->move(16, 10);
  d.image->adjustSize();

  d.label = new QLabel(d.form);
  d.label->setObjectName("label");
  d.label->setTextFormat(Qt::PlainText);
  d.label->setText(LabelText(text));
  d.label->move(60, 16);
  d.label->adjustSize();

  d.count = CountFlags(buttons);
  const int height = d.label->y() + d.label->height() + 80;
  const int width = std::max(d.label->width() + 80, d.count * kButtonPitch + 60);
  d.outer = QSize(width, height);
  d.form->outer->FixOuterSize(d.outer);
  d.form->outer->Centre();

  for (const ButtonRow& row : kRows) {
    if ((buttons & row.flag) == 0) continue;
    AddDialogButton(d, row.caption, row.result);
    ++d.index;
  }
  if (style.sound) MessageBeep(style.beep);

  d.form->exec();

  for (QPushButton* button : d.buttons) delete button;
  delete d.label;
  delete d.image;
  // A dialog ended by anything but a button (its loop ended under it, the window was
  // hidden) answers as its close box does: 0 is no button's result.
  const int result = d.form->result();
  delete d.form;
  return result == 0 ? kClosedByCloseBox : static_cast<std::uint16_t>(result);
}
