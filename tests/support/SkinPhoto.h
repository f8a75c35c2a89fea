#pragma once

// A photo an operator might make a skin of: a 4000 x 3000 JPEG running from
// one tone to another, with patches of the tones between here and there.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

namespace SkinPhoto {

inline bool write(const QString &path, const QColor &from, const QColor &to)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    {
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, from);
        sky.setColorAt(1, to);
        painter.fillRect(photo.rect(), sky);
        QRandomGenerator random(91);
        for (int i = 0; i < 400; ++i) {
            const double t = random.bounded(1.0);
            const QColor tone = QColor::fromRgbF(from.redF() + t * (to.redF() - from.redF()),
                                                 from.greenF() + t * (to.greenF() - from.greenF()),
                                                 from.blueF() + t * (to.blueF() - from.blueF()));
            painter.fillRect(QRect(random.bounded(4000), random.bounded(3000), 40 + random.bounded(300),
                                   40 + random.bounded(300)),
                             tone);
        }
    }
    return photo.save(path, "JPG", 90);
}

// A dark photo: night, a dim room.
inline bool writeDark(const QString &path)
{
    return write(path, QColor(12, 16, 22), QColor(58, 66, 74));
}

} // namespace SkinPhoto
