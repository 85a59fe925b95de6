#include "illusion/endeform_.h"

#include <QCloseEvent>
#include <QPushButton>

#include "MakerSettings.h"
#include "app/DocumentOpener.h"
#include "controls/ButtonGlyph.h"
#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/FormFonts.h"
#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/WindowGeometry.h"
#include "ui_endeform_.h"

Tendeform* endeform = nullptr;

Tendeform::Tendeform(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      OpenTarget(OpenDocument),
      ui_(new Ui::endeform) {
  ui_->setupUi(this);
  MyLabel1 = ui_->MyLabel1;
  Okbutton1 = ui_->Okbutton1;
  onlinebtn = ui_->onlinebtn;
  ApplyPixelFonts(*this);
  // The caption was laid out in the font the form had while it was built: again in
  // its own, so that the auto-sized label fits it from its left edge on.
  MyLabel1->setCaption(MyLabel1->Caption());

  QPalette colours = palette();
  colours.setColor(QPalette::Window, ResolveColor(kButtonFaceColor));
  setPalette(colours);

  onlinebtn->setText(ToQt(MakerWebAddress()));
  onlinebtn->setIcon(ButtonGlyph(":/ONLINEBTN.bmp"));
  onlinebtn->installEventFilter(this);

  Outer = new WindowGeometry(this);
  Outer->FixClientSize({256, 67});

  connect(Okbutton1, &QPushButton::clicked, this, &Tendeform::Okbutton1Click);
  connect(onlinebtn, &QPushButton::clicked, this, &Tendeform::onlinebtnClick);
}

Tendeform::~Tendeform() { delete ui_; }

int Tendeform::ShowModal() {
  Outer->Centre();
  return exec();
}

void Tendeform::Okbutton1Click() { accept(); }

void Tendeform::onlinebtnClick() { OpenTarget(ProductPageUrl()); }

bool Tendeform::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && !ShowHint) return true;
  return QDialog::eventFilter(watched, event);
}

// The close box and the system's close key end the dialog as "Ende" does, with their
// own result; the program ends all the same.
void Tendeform::closeEvent(QCloseEvent* event) {
  done(QDialog::Rejected);
  event->accept();
}

// Escape: no button of the dialog is its cancel button, so the dialog stays.
void Tendeform::reject() {}
