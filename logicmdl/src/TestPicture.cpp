/*
 * Draws the simulated camera's picture: a scene of colour bars that follows pan, tilt and zoom, a
 * bar that moves with the frame number, and lines of text. paint() does the drawing on a given
 * painter, render() runs it on a new image, and jpeg() and writeJpeg() encode that image to memory
 * or to a file. Nothing is kept between calls; apart from the clock time in the text, the picture
 * follows from the arguments.
 */
#include "TestPicture.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {
const QColor kBars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
constexpr int kBarCount = int(sizeof kBars / sizeof kBars[0]);
constexpr double kFieldOfView = 60;   // degrees across the picture at PTZ zoom 1

// The bars stand for the scene in front of the camera: they slide with its
// pan and tilt and widen with its zoom.
void paintScene(QPainter &p, const QRect &r, qint64 frame, const TestPicture::Overlay &o)
{
    p.fillRect(r, QColor(16, 24, 40));
    // One round of the seven colours spans the width at zoom 1. At 640 pixels a pan of 30 degrees
    // gives a phase of 320, so the bars move half a picture to the left.
    const double period = r.width() * o.ptzZoom;
    const double barWidth = period / kBarCount;
    const double phase = std::fmod(o.pan / kFieldOfView * r.width() * o.ptzZoom, period);
    const double bandHeight = r.height() / 3.0 * o.ptzZoom;
    const double bandTop =
        r.top() + o.tilt / (kFieldOfView * r.height() / qMax(1, r.width())) * r.height() * o.ptzZoom;
    const double start = r.left() - phase;
    // Starts one bar before the left edge, so that a bar cut by the edge is drawn too.
    for (int k = int(std::floor((r.left() - start) / barWidth)) - 1;; ++k) {
        const double x = start + k * barWidth;
        if (x > r.right())
            break;
        // k is negative when the pan is, and % keeps the sign: -5 gives -5, then 2 after adding 7,
        // a valid index.
        const QColor colour = kBars[((k % kBarCount) + kBarCount) % kBarCount].darker(130);
        // The extra half pixel closes seams between bars at fractional positions.
        p.fillRect(QRectF(x, bandTop, barWidth + 0.5, bandHeight), colour);
    }
    // The moving bar shows at a glance that the picture is alive.
    const int w = qMax(4, r.width() / 20);
    const int span = qMax(1, r.width() - w);
    // Runs to and fro over 2 * span. At width 640, w is 32 and span 608: frame 76 stands at the
    // right end, 608, and frame 100 is on its way back at 1216 - 800 = 416.
    const int x = r.left() + int((frame * 8) % (2 * span));
    p.fillRect(QRect(x < r.left() + span ? x : r.left() + 2 * span - (x - r.left()), r.top(), w,
                     r.height()),
               QColor(255, 140, 0, 160));
}
}

void TestPicture::paint(QPainter &p, const QRect &r, const QString &devId, int channel,
                        const QString &label, qint64 frame, const Overlay &overlay)
{
    p.save();
    if (!overlay.zoom.isNull()) {
        // The enlarged part fills the window.
        const QRectF part(r.left() + overlay.zoom.x() * r.width(),
                          r.top() + overlay.zoom.y() * r.height(),
                          qMax(1e-3, overlay.zoom.width()) * r.width(),
                          qMax(1e-3, overlay.zoom.height()) * r.height());
        // The clip is set before the transform, so it holds in window coordinates and cuts off the
        // enlarged scene outside r. The translation given last acts first: it moves the part's
        // corner to the origin before scaling. A zoom of (0.5, 0.5, 0.5, 0.5) thus doubles the
        // lower right quarter.
        p.setClipRect(r);
        p.translate(r.topLeft());
        p.scale(r.width() / part.width(), r.height() / part.height());
        p.translate(-part.topLeft());
    }
    paintScene(p, r, frame, overlay);
    p.restore();

    // Fonts need a GUI application; without one the picture has no text.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QStringList lines =
        QStringList{label, QStringLiteral("Device %1  Channel %2").arg(devId, QString::number(channel)),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}
        + overlay.lines;
    const QRect area = r.adjusted(4, r.height() / 3, -4, -4);
    p.save();
    QFont font = p.font();
    // The 1.3 leaves room for line spacing. At 640x360 the area is 236 high: three lines give
    // min(36, 60) = 36 pixels, ten lines give 18.
    font.setPixelSize(qMax(8, qMin(r.height() / 10, int(area.height() / (lines.size() * 1.3)))));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(area, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    p.restore();
}

// A new QImage has undefined pixels; the background fill in paintScene() is what covers them.
QImage TestPicture::render(const QSize &size, const QString &devId, int channel,
                           const QString &label, qint64 frame, const Overlay &overlay)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, image.rect(), devId, channel, label, frame, overlay);
    return image;
}

QImage TestPicture::render(const QSize &size, const QString &devId, int channel,
                           const QString &label, qint64 frame)
{
    return render(size, devId, channel, label, frame, Overlay());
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
    return writeJpeg(path, devId, channel, label, QImage(), QRect());
}

// faceRect is in pixels of the 640x360 still, and the face is scaled to fill it. A null face
// leaves the plain picture.
bool TestPicture::writeJpeg(const QString &path, const QString &devId, int channel,
                            const QString &label, const QImage &face, const QRect &faceRect)
{
    if (path.isEmpty())
        return false;
    QImage still = render(QSize(640, 360), devId, channel, label);
    if (!face.isNull()) {
        QPainter p(&still);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(faceRect, face);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    still.save(&buffer, "JPG");
    // A failure here is not tested; it shows when the file cannot be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) > 0;
}
