#pragma once
// The closing dialog, which thanks the user when the main window closes. "Ende" ends
// the program; the online button opens the product's web page and leaves the dialog
// open, as often as it is pressed. Escape does nothing: the dialog has no cancel
// button. Return and Enter press the button that has the focus, Okbutton1 when the
// dialog opens. A form of the layer, described by its values in endeform_.cpp; the
// program creates it hidden once the first frame is on the screen, and the main
// window's close handler shows it.
#include <functional>
#include <string>

#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/Form.h"

class Tendeform : public TForm {
 public:
  // Opens a file or web address: OpenDocument, unless a test sets its own.
  using Opener = std::function<void(const std::string& target)>;

  Tendeform();

  // Components, in the tab order.
  TMyLabel MyLabel1;
  TOkbutton Okbutton1;  // ends the dialog with its modal result, 1
  TBitBtn onlinebtn;    // picture and caption kept whole inside its face

  Opener OpenTarget;

  // Centres the dialog on the screen, shows it modally and returns its result once it
  // has closed: 1 through Okbutton1, kModalCancel through the close box.
  int ShowModal();

  void onlinebtnClick();
};

extern Tendeform* endeform;
