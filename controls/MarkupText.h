#pragma once
// One line of text with inline markers, drawn on a PaintCanvas or only measured.
// Every marker is the degree sign "°" (0xB0) and one more character:
//   "°(" a command, up to the next blank: "col" + a colour or style, a symbol name
//        ("alpha", ">=", "pi", ...), "date", or any other word, drawn lower-cased
//   "°^" a superscript and "°," a subscript word, up to the next blank
//   "°." a word with a dot above it, up to the next blank or the next "°"
// The blank that ends an argument is swallowed. Colour and style commands change the
// canvas font for good; sizes and font names are restored after each piece.
// Texts are Windows-1252.
#include <string>

class PaintCanvas;

// Draws the text as one line whose top-left is (x, y); the characters' cells start
// 2 pixels lower. With width < 0 on entry it only measures: fonts change as when
// drawing, but nothing is drawn and pen and brush stay as they are. On return width
// holds the advance of the whole text, at least 10.
void DrawMarkupText(PaintCanvas& canvas, int x, int y, const std::string& text, int& width);

// The advance of the text, at least 10; the canvas font changes as when drawing.
int MarkupTextWidth(PaintCanvas& canvas, const std::string& text);

// The height a line holding the text needs in the current font: the text height,
// more with a subscript or a dot marker in it, at least 5.
int MarkupLineHeight(const PaintCanvas& canvas, const std::string& text);
