/*
 * Builds a fixed-size tile with a time line above a picture, which setPicture() stretches to the
 * tile's size without keeping its proportions.
 */
#include "RegisterIcon.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

constexpr QSize RegisterIcon::kPictureSize;

RegisterIcon::RegisterIcon(const QString &time, QWidget *parent)
    : QWidget(parent)
{
    // Follows from the parts: 5 + 200 + 5 = 210 wide and 5 + 20 + 5 + 150 + 5 = 185 high.
    setFixedSize(210, 185);
    m_time = new QLabel(this);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setFixedSize(200, 20);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(kPictureSize);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_time);
    layout->addWidget(m_picture);
    setTime(time);
}

void RegisterIcon::setPicture(const QImage &picture)
{
    if (!picture.isNull())
        m_picture->setPixmap(
            QPixmap::fromImage(picture.scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void RegisterIcon::setTime(const QString &time)
{
    m_time->setText(tr("Time:") + time);
}
