#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Pictures from outside: files an operator picks and pictures terminals and
// boxes send. The header is read before anything is decoded, so a small file
// declaring a huge picture costs nothing; a picture is accepted only when it
// decodes in full, and only when its decode is quick enough for the GUI
// thread.
class OutsidePicture
{
public:
    enum Check { Ok, NotAPicture, TooLarge, Incomplete, TooSlow };
    // Quick: the decode must fit kDecodeBudgetMs. AnyTime: only for a
    // picture an operator chose and waits for, shown whole.
    enum Pace { Quick, AnyTime };

    // The most pixels a picture from outside may declare.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
    // A decode estimated (from the header and the file's size) to take longer
    // than this is refused: it would hold the thread that shows the picture.
    // The estimate keeps a margin below the 100 ms a decode may take.
    static constexpr qint64 kDecodeBudgetMs = 60;

    // The header alone: a known format with a size of at most kMaxPixels,
    // quick to decode at a small size.
    static Check checkHeader(const QString &path);

    // Header, then a full decode. A valid shown size decodes the picture
    // scaled down (never up) to fit it, or, for a picture shown stretched
    // (Qt::KeepAspectRatioByExpanding), to cover it; the check of
    // completeness still covers the whole file. image may be null when only
    // the verdict counts.
    static Check decode(const QString &path, QImage *image, const QSize &shown = QSize(),
                        Qt::AspectRatioMode fit = Qt::KeepAspectRatio, Pace pace = Quick);
    static Check decodeData(const QByteArray &data, QImage *image, const QSize &shown = QSize(),
                            Qt::AspectRatioMode fit = Qt::KeepAspectRatio, Pace pace = Quick);

    // How many decodes ran on the application's main thread, the one that
    // paints: a picture that may decode slowly is decoded elsewhere
    // (OutsidePictureLoader).
    static int decodesOnMainThread();

private:
    static Check decodeDevice(QIODevice *device, QImage *image, const QSize &shown, Qt::AspectRatioMode fit,
                              Pace pace);
};
