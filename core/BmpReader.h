#pragma once

#include "OutsidePicture.h"

#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class PictureSource;
class QIODevice;

// BMP pictures from outside, read here rather than with Qt's reader, which
// makes the whole picture at its own size and cannot be stopped.
class BmpReader
{
public:
    // The declared size, from the header as decode reads it; QSize() when
    // the header cannot be read.
    static QSize size(QIODevice *device);
    // Decodes the whole file, its rows read from the source as they are
    // brought down to target.
    static OutsidePicture::Check decode(PictureSource &source, const QSize &target, const CpuBudget &budget,
                                        DecodeMemory *memory, QImage *image);
};
