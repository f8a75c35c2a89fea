#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class QIODevice;

// JPEG pictures from outside, read with libjpeg.
class JpegReader
{
public:
    // The declared size, from the markers up to the frame header; empty when
    // there is none within kMaxHeaderBytes and kMaxHeaderSegments.
    static QSize size(QIODevice *device);
    // Decodes the whole file, brought down to target as its rows come;
    // without an image, only tells whether it is whole.
    static OutsidePicture::Check decode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                        DecodeMemory *memory, QImage *image);
};
