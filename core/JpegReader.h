#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class CpuBudget;
class DecodeMemory;
class PictureSource;
class QIODevice;

// JPEG pictures from outside, read with libjpeg.
class JpegReader
{
public:
    // The declared size, from the markers up to the frame header; empty when
    // there is none within kMaxHeaderBytes and kMaxHeaderSegments. With
    // orientation, also the Exif orientation the picture is shown in (1 to
    // 8; 1 when the file names none).
    static QSize size(QIODevice *device, int *orientation = nullptr);
    // Whether a picture of that orientation stands on its side as stored:
    // shown, its width and height swap.
    static bool swapsSides(int orientation);
    // The window a JPEG file is read through as libjpeg asks for it: a few
    // reads for a camera's capture, and a block the heap gives without
    // mapping pages of its own.
    static constexpr qint64 kWindowBytes = 32 * 1024;

    // Decodes the whole file, read as libjpeg asks for it, brought down to
    // target as its rows come and turned as orientation says (target is the
    // size it is kept at once turned); without an image, only tells whether
    // it is whole. declared is the size its header was checked at, as
    // stored: a header that reads otherwise now is no picture.
    static OutsidePicture::Check decode(PictureSource &bytes, const QSize &declared, const QSize &target,
                                        const CpuBudget &budget, DecodeMemory *memory, QImage *image,
                                        int orientation = 1);
};
