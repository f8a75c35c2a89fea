#include "Picwindow.h"

#include "DialogPlacement.h"

#include <QPainter>
#include <QPushButton>

Picwindow::Picwindow(QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(QStringLiteral("X"), this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // The picture keeps its 160 x 200 below the title band.
    setFixedSize(160, 200 + kTitleBand);
    setWindowTitle(tr("Look Pic"));
    DialogPlacement::showTitle(this);
    m_close->setGeometry(140, 5, 15, 15);
    m_close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));
    connect(m_close, &QPushButton::clicked, this, &Picwindow::close);
}

Picwindow::~Picwindow() = default;

void Picwindow::setPicture(const QString &path)
{
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (!m_picture.isNull())
        resize(m_picture.size() + QSize(0, kTitleBand));
    update();
}

void Picwindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect().adjusted(0, kTitleBand, 0, 0), m_picture);
    painter.setPen(QColor(7, 130, 237));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
