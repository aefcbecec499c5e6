// The program's pictures, drawn at run time: image-button captions, the
// logo, and the reactor picture of the reactor type screen. Clean shapes on
// the black background of every screen.
#pragma once

#include <QPixmap>
#include <QString>

namespace quarvel::artwork {

// A button picture of the given size in pixels with its caption; wider
// when the caption needs more room.
QPixmap Button(const QString& caption, int width = 150, int height = 34);
// A caption picture (combo-box and screen titles): text on black, sized to
// the text with a small margin.
QPixmap Caption(const QString& text, int pointSize = 12);
// The program's logo: the name over a polymer chain.
QPixmap Logo(int width, int height);
// A stirred batch vessel with its caption below.
QPixmap BatchReactor(int width, int height);
// A tubular or semi-batch vessel of the hidden choices, captioned.
QPixmap ReactorChoice(const QString& caption, int width, int height);

}  // namespace quarvel::artwork
