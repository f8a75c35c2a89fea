#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class QIODevice;

// BMP pictures from outside, read here rather than with Qt's reader, which
// makes the whole picture at its own size and cannot be stopped.
class BmpReader
{
public:
    // The declared size, from the header as decode reads it; QSize() when
    // the header cannot be read.
    static QSize size(QIODevice *device);
    // Decodes the whole file, brought down to target as its rows come;
    // without an image, only tells whether it is whole.
    static OutsidePicture::Check decode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                        DecodeMemory *memory, QImage *image);
};
