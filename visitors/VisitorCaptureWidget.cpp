#include "VisitorCaptureWidget.h"

#include <QLabel>
#include <QVBoxLayout>

VisitorCaptureWidget::VisitorCaptureWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(400, 400);
    m_font.setPixelSize(14);
    setFont(m_font);
    m_caption = new QLabel(tr("Capture:"), this);
    m_caption->setFixedSize(100, 20);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(300, 225);
    m_picture->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/vistor/match")).scaled(300, 225));
    m_info = new QLabel(this);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setFixedSize(250, 20);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_caption, 0, Qt::AlignCenter);
    m_layout->addWidget(m_picture, 0, Qt::AlignCenter);
    m_layout->addWidget(m_info, 0, Qt::AlignCenter);
}

void VisitorCaptureWidget::show(const QPixmap &picture)
{
    m_capture = picture;
    m_picture->setPixmap(picture.scaled(300, 225, Qt::IgnoreAspectRatio));
    update();
}

void VisitorCaptureWidget::setPicturePath(const QString &path)
{
    if (path.isEmpty())
        return;
    QPixmap picture(path);
    if (!picture.isNull())
        show(picture);
}

void VisitorCaptureWidget::setPictureData(const uchar *jpegBytes, int length)
{
    if (!jpegBytes || length <= 0)
        return;
    QPixmap picture;
    if (picture.loadFromData(jpegBytes, uint(length), "jpg"))
        show(picture);
}

void VisitorCaptureWidget::setCaptureInfo(const QString &time, const QString &type)
{
    m_info->setText(tr("Time:") + time + tr(" Type:") + type);
}
