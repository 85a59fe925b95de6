#include "illusion/endeform_.h"

#include "MakerSettings.h"
#include "app/DocumentOpener.h"

Tendeform* endeform = nullptr;

namespace {

// The dialog as designed. Its fonts are in pixels: 11 for the form, 13 for the label
// and the buttons. The online button's caption is the maker's web address, set when
// the dialog is made.
const FontSpec kFormFont{"MS Sans Serif", 11};
const FontSpec kOwnFont{"MS Sans Serif", 13};
const FormValues kEndeform{"endeform", "Vielen Dank f\xFCr Ihre Interesse", {324, 383, 256, 67}, kFormFont,
                           FormKind::FixedDialog, kButtonFaceColor,
                           /*escapeCloses=*/false, /*returnPressesFocused=*/true};
constexpr Size kClientSize{256, 67};
// The label's left edge stays at 5: Right 249 on the designed width 244.
const MyLabelValues kMyLabel1{"MyLabel1", {5, 5, 244, 18}, kOwnFont, 249,
                              "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.", /*autosize=*/true, /*schatten=*/true};
const OkbuttonValues kOkbutton1{"Okbutton1", {151, 31, 75, 30}, "&Ende", kOwnFont, MouseCursor::HandPoint};
const ButtonValues kOnlinebtn{"onlinebtn", {8, 31, 113, 30}, "", kOwnFont, "ONLINEBTN", "",
                              "Bestellung im Internet durchf\xFChren", MouseCursor::HandPoint,
                              /*isDefault=*/false, /*modalResult=*/0, /*keepWhole=*/true};

}  // namespace

Tendeform::Tendeform()
    : TForm(kEndeform),
      MyLabel1(*this, kMyLabel1),
      Okbutton1(*this, kOkbutton1),
      onlinebtn(*this, kOnlinebtn),
      OpenTarget(OpenDocument) {
  FixClientSize(kClientSize);
  onlinebtn.SetCaption(MakerWebAddress());
  // The hint text is kept, but the dialog shows no hints.
  onlinebtn.ShowHints(false);
  onlinebtn.OnClick = [this] { onlinebtnClick(); };
}

int Tendeform::ShowModal() {
  Centre();
  return TForm::ShowModal();
}

void Tendeform::onlinebtnClick() { OpenTarget(ProductPageUrl()); }
