#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// Loads path into image for the picture labels, through the check of
// pictures from outside, decoded no larger than shown (when valid). A path
// that does not load, declares too many pixels or is cut short gives the
// placeholder face and an empty path, so that a caller never keeps a file it
// cannot show.
void loadPictureOrPlaceholder(const QString &path, QImage &image, QString &storedPath,
                              const QSize &shown = QSize());

// The size a picture label shows its picture at: its decode limit when set,
// else its own size when that is fixed; invalid (the picture's own size) when
// neither is known.
QSize pictureShownSize(const QWidget *label, const QSize &decodeLimit);
