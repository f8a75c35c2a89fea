#include "TestPicture.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

namespace {
const QColor kBars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
}

void TestPicture::paint(QPainter &p, const QRect &r, const QString &devId, int channel,
                        const QString &label, qint64 frame)
{
    p.save();
    p.fillRect(r, QColor(16, 24, 40));
    const int barCount = int(sizeof kBars / sizeof kBars[0]);
    const int barsHeight = r.height() / 3;
    for (int i = 0; i < barCount; ++i) {
        const int x0 = r.left() + r.width() * i / barCount;
        const int x1 = r.left() + r.width() * (i + 1) / barCount;
        p.fillRect(QRect(x0, r.top(), x1 - x0, barsHeight), kBars[i].darker(130));
    }
    // The moving bar shows at a glance that the picture is alive.
    const int w = qMax(4, r.width() / 20);
    const int span = qMax(1, r.width() - w);
    const int x = r.left() + int((frame * 8) % (2 * span));
    p.fillRect(QRect(x < r.left() + span ? x : r.left() + 2 * span - (x - r.left()), r.top(), w,
                     r.height()),
               QColor(255, 140, 0, 160));

    // Fonts need a GUI application; without one the picture has no text.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        p.restore();
        return;
    }
    QFont font = p.font();
    font.setPixelSize(qMax(8, r.height() / 10));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString text = QStringLiteral("%1\nDevice %2  Channel %3\n%4")
                             .arg(label, devId)
                             .arg(channel)
                             .arg(QDateTime::currentDateTime().toString(
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    p.drawText(r.adjusted(4, barsHeight, -4, -4), Qt::AlignCenter, text);
    p.restore();
}

QImage TestPicture::render(const QSize &size, const QString &devId, int channel,
                           const QString &label, qint64 frame)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, image.rect(), devId, channel, label, frame);
    return image;
}

QByteArray TestPicture::jpeg(const QSize &size, const QString &devId, int channel,
                             const QString &label)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    render(size, devId, channel, label).save(&buffer, "JPG");
    return bytes;
}

bool TestPicture::writeJpeg(const QString &path, const QString &devId, int channel,
                            const QString &label)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(jpeg(QSize(640, 360), devId, channel, label)) > 0;
}
