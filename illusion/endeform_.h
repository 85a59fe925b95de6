#pragma once
// The closing dialog, which thanks the user when the main window closes. "Ende" ends
// the program; the online button opens the product's web page and leaves the dialog
// open, as often as it is pressed. Escape does nothing: the dialog has no cancel
// button. Built from resources/endeform_.ui; the program creates it hidden at start-up,
// and the main window's close handler shows it.
#include <QDialog>
#include <functional>
#include <string>

class PictureButton;
class TMyLabel;
class TOkbutton;
class WindowGeometry;
namespace Ui {
class endeform;
}

class Tendeform : public QDialog {
  Q_OBJECT
 public:
  // Opens a file or web address: OpenDocument, unless a test sets its own.
  using Opener = std::function<void(const std::string& target)>;

  explicit Tendeform(QWidget* parent = nullptr);
  ~Tendeform() override;

  // Components.
  TMyLabel* MyLabel1 = nullptr;
  TOkbutton* Okbutton1 = nullptr;
  PictureButton* onlinebtn = nullptr;  // picture and caption kept whole inside its face
  WindowGeometry* Outer = nullptr;  // the client area's fixed size, centred when shown

  // Hint texts (the online button's) are kept, but shown only while this is on.
  bool ShowHint = false;
  Opener OpenTarget;

  // Centres the dialog on the screen, shows it modally and returns its result once it
  // has closed: Accepted through Okbutton1, Rejected through the close box.
  int ShowModal();

  void Okbutton1Click();
  void onlinebtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  Ui::endeform* ui_;
};

extern Tendeform* endeform;
