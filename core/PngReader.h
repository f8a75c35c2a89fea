#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class QIODevice;

// PNG pictures from outside, read with libpng.
class PngReader
{
public:
    // The declared size, from IHDR as decode reads it; QSize() when the
    // file does not begin with a readable one.
    static QSize size(QIODevice *device);
    // Decodes the whole file, brought down to target as its rows come;
    // without an image, only tells whether it is whole.
    static OutsidePicture::Check decode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                        DecodeMemory *memory, QImage *image);
};
