#pragma once
// Button pictures: 16-colour bitmaps whose bottom-left pixel gives the colour shown
// as transparent.
#include <QPixmap>
#include <QString>

// The picture in the file (a resource path such as ":/GLYPH_CHECK.bmp") with its
// transparent colour cleared; a null pixmap when the file cannot be read.
QPixmap ButtonGlyph(const QString& file);
