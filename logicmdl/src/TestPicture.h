#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The moving test picture the module shows instead of video: colour bars, a bar
// that moves with the frame number, the device id, the 1-based channel, what is
// shown (live, playback, file) and the current time. Safe on any thread when
// painting into a QImage.
class TestPicture
{
public:
    static void paint(QPainter &painter, const QRect &rect, const QString &devId, int channel,
                      const QString &label, qint64 frame);
    static QImage render(const QSize &size, const QString &devId, int channel,
                         const QString &label, qint64 frame = 0);
    // A still picture in JPEG, as snapshots and alarm pictures are written.
    static QByteArray jpeg(const QSize &size, const QString &devId, int channel,
                           const QString &label);
    // Writes a still picture; creates the folder. False when that fails.
    static bool writeJpeg(const QString &path, const QString &devId, int channel,
                          const QString &label);
};
