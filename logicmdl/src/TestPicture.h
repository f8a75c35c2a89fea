#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The moving test picture the module shows instead of video: colour bars, a bar
// that moves with the frame number, the device id, the 1-based channel, what is
// shown (live, playback, file) and the current time. Safe on any thread when
// painting into a QImage.
class TestPicture
{
public:
    // What a window shows beyond its label: the lines of its state (play
    // position, zoom, PTZ position), the part of the picture its electronic
    // zoom enlarges, and where its PTZ camera looks, which moves the bars.
    struct Overlay
    {
        QStringList lines;
        QRectF zoom;             // in fractions of the picture; null shows it all
        double pan = 0;          // degrees
        double tilt = 0;         // degrees
        double ptzZoom = 1;
    };

    static void paint(QPainter &painter, const QRect &rect, const QString &devId, int channel,
                      const QString &label, qint64 frame, const Overlay &overlay);
    static QImage render(const QSize &size, const QString &devId, int channel,
                         const QString &label, qint64 frame, const Overlay &overlay);
    static QImage render(const QSize &size, const QString &devId, int channel,
                         const QString &label, qint64 frame = 0);
    // A still picture in JPEG, as snapshots and alarm pictures are written.
    static QByteArray jpeg(const QSize &size, const QString &devId, int channel,
                           const QString &label);
    // Writes a still picture; creates the folder. False when that fails.
    static bool writeJpeg(const QString &path, const QString &devId, int channel,
                          const QString &label);
    // The same still with a face picture drawn into the rectangle where the
    // face was found (a null face leaves the still as it is).
    static bool writeJpeg(const QString &path, const QString &devId, int channel,
                          const QString &label, const QImage &face, const QRect &faceRect);
};
