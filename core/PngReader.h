#pragma once

#include "OutsidePicture.h"

#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class PictureSource;
class QIODevice;

// PNG pictures from outside, read with libpng.
class PngReader
{
public:
    // The declared size, from IHDR as decode reads it; QSize() when the
    // file does not begin with a readable one.
    static QSize size(QIODevice *device);
    // Decodes the whole file, read from the source as libpng asks for it and
    // brought down to target as its rows come.
    static OutsidePicture::Check decode(PictureSource &bytes, const QSize &target, const CpuBudget &budget,
                                        DecodeMemory *memory, QImage *image);
};
