/*
 * Installs handlers on the main window; those that make the dialog keep references to the form and
 * closingDialog, so both must outlive them.
 */
#include "illusion/ExitFlow.h"

#include "platform/Application.h"

void MakeClosingDialogLater(Tmainform& form, std::unique_ptr<Tendeform>& closingDialog) {
  form.MakeClosingDialog = [&closingDialog] {
    if (closingDialog) return;
    closingDialog = std::make_unique<Tendeform>();
    endeform = closingDialog.get();
  };
  auto asked = std::make_shared<bool>(false);
  form.im.OnPainted = [&form, asked] {
    if (*asked) return;
    *asked = true;
    CallSoon([&form] {
      if (form.MakeClosingDialog) form.MakeClosingDialog();
    });
  };
}

void EndWithTheMainWindow(Tmainform& form) {
  // The capture copies the old handler before the assignment replaces it, so closing still runs
  // it.
  form.OnClose = [close = form.OnClose, closing = false]() mutable {
    if (closing) return;
    closing = true;
    if (close) close();
    TerminateApplication(0);
  };
}
