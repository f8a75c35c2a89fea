#pragma once

#include <QImage>
#include <QSize>

class QWidget;

// The face the picture labels show while a picture is read, and instead of
// one that is refused.
const QImage &placeholderFace();

// The size a picture label shows its picture at: its decode limit when set,
// else its own size when that is fixed; invalid (the picture's own size) when
// neither is known.
QSize pictureShownSize(const QWidget *label, const QSize &decodeLimit);
