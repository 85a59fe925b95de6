#pragma once
// The program's OK button: a push button 75 x 25 when new, the default button of its
// dialog (Enter presses it), captioned "&Ok", with a green check mark that is greyed
// while the button is disabled, the hand cursor and no tooltip. A click ends the modal
// dialog it sits in with 1, before the click handlers connected to it run (one of them
// may still end the dialog otherwise).
//
// In a form (.ui file, as a promoted QPushButton) the caption, font, cursor, position
// and click handler can be set as usual. The picture and the result belong to the
// button: an icon the form gives it is ignored.
#include <QIcon>
#include <QPushButton>

class TOkbutton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QIcon icon READ icon WRITE setIcon STORED false)

 public:
  static constexpr int kModalResult = 1;
  static constexpr int kWidth = 75;
  static constexpr int kHeight = 25;

  explicit TOkbutton(QWidget* parent = nullptr);

  int ModalResult() const { return kModalResult; }
  // The check mark stays: any other picture is ignored.
  void setIcon(const QIcon&) {}

 private:
  void EndModalDialog();
};
