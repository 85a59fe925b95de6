#pragma once
// The forms and components of Form.h over Qt Widgets: a form is a QWidget main window
// or a QDialog of fixed size with its outer geometry (WindowGeometry.h), a button a
// QPushButton (a PictureButton where picture and caption are kept whole), a windowless
// control a QWidget painted through a QtPaintCanvas, a paint box a QtPaintBox.
//
// The Qt pieces of the widgetset itself, and its own tests, reach the widgets through
// the functions at the end.
#include <QIcon>

#include "platform/Icon.h"
#include "platform/Widgetset.h"

class QPushButton;
class QWidget;
class QtPaintBox;
class WindowGeometry;

struct TIcon::Data {
  QIcon icon;
};

class QtWidgetset : public Widgetset {
 public:
  std::unique_ptr<FormPeer> MakeForm(TForm& owner, const FormValues& values) override;
  std::unique_ptr<PaintBoxPeer> MakePaintBox(TForm& owner, TPaintBox& box, const PaintBoxValues& values) override;
  std::unique_ptr<TimerPeer> MakeTimer(TForm& owner, TTimer& timer, const TimerValues& values) override;
  std::unique_ptr<ButtonPeer> MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) override;
  std::unique_ptr<ControlPeer> MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                  const ControlValues& values) override;
  std::unique_ptr<ControlPeer> MakeLabel(TForm& owner, const char* name, Point topLeft,
                                         const ReadableText& text) override;
  std::unique_ptr<ControlPeer> MakeImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon) override;
  std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() override;
  bool FontHolds(const std::string& face, char32_t character) override;
  Size TextExtent(const FontSpec& font, const std::string& text) override;
  void RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                  TextPicture& picture) override;
  Color SystemColor(Color systemColor) override;
  void Beep(unsigned type) override;
  void ShowPlainMessage(const ReadableText& text, const ReadableText& title) override;
  std::optional<Size> PrimaryScreenSize() override;
  std::optional<ScreenMode> PrimaryScreenMode() override;
  Size VirtualScreenSize() override;
  bool WindowPositionsKnown() override;
  TIcon ApplicationIcon() override;
  void CallSoon(std::function<void()> fn) override;
  void TerminateApplication(int exitCode) override;
  ReadableText DefaultApplicationTitle(const std::string& executableFileName) override;
};

// The form's window (a QDialog for a dialog) and its outer geometry; the widgets of
// a button and a paint box. The form must have been made with the Qt widgetset.
QWidget* FormWidget(TForm& form);
WindowGeometry& FormGeometry(TForm& form);
QPushButton* ButtonWidget(TBitBtn& button);
QtPaintBox* PaintBoxWidget(TPaintBox& box);
