#pragma once
// Fonts of forms in pixels. A form description (.ui) can give a font's size in points
// only, so there the pixel height stands beside the font's family as the widget's
// property "fontPixels", and the form applies it once it is built.
#include <QWidget>

// Gives the form and every widget on it that carries "fontPixels" the font of its family
// at that height in pixels.
void ApplyPixelFonts(QWidget& form);
