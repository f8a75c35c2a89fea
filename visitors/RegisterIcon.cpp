#include "RegisterIcon.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

RegisterIcon::RegisterIcon(const QString &time, const QString &picturePath, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(210, 185);
    m_time = new QLabel(this);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setFixedSize(200, 20);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(200, 150);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_time);
    layout->addWidget(m_picture);
    setTime(time);
    if (!picturePath.isEmpty())
        setPicture(QPixmap(picturePath));
}

void RegisterIcon::setPicture(const QPixmap &picture)
{
    if (!picture.isNull())
        m_picture->setPixmap(picture.scaled(200, 150, Qt::IgnoreAspectRatio));
}

void RegisterIcon::setTime(const QString &time)
{
    m_time->setText(tr("Time:") + time);
}
