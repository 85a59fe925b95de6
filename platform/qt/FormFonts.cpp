#include "platform/qt/FormFonts.h"

#include <vector>

#include "platform/qt/QtText.h"
#include "platform/qt/QtText.h"

void ApplyPixelFonts(QWidget& form) {
  // The form first: widgets without a font of their own take its family.
  std::vector<QWidget*> widgets{&form};
  for (QWidget* child : form.findChildren<QWidget*>()) widgets.push_back(child);
  for (QWidget* widget : widgets) {
    const QVariant pixels = widget->property("fontPixels");
    if (!pixels.isValid()) continue;
    widget->setFont(ResolveFont(FromQt(widget->font().family()), pixels.toInt()));
  }
}
