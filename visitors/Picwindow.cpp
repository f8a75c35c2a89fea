/*
 * Shows one picture in a frameless modal window and loads it asynchronously. setPicture() drops
 * the old picture and starts or cancels a load; the loader reports to pictureLoaded(), which keeps
 * the image and asks for a repaint. The window deletes itself on closing, so it has to be created
 * with new.
 */
#include "Picwindow.h"

#include "DialogTitleBand.h"
#include "OutsidePictureLoader.h"
#include "TextWidth.h"
#include "VisitorsLog.h"

#include <QPainter>
#include <QPushButton>

// Before C++17 a static constexpr member needs this definition once it is bound to a reference.
constexpr QSize Picwindow::kPictureSize;

Picwindow::Picwindow(QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(QStringLiteral("X"), this))
    , m_loader(new OutsidePictureLoader(this))
{
    m_loader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &Picwindow::pictureLoaded);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // The picture keeps its 160 x 200 below the title band.
    setFixedSize(kPictureSize + QSize(0, kTitleBand));
    setWindowTitle(tr("Look Pic"));
    DialogTitleBand::addTo(this);
    m_close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));
    // 15 x 15 at the top right, wider where the cross needs it.
    m_close->setFixedSize(qMax(15, TextWidth::buttonWidth(m_close)), 15);
    // The right edge stays at x = 155 however wide the button gets, 5 pixels from the window's
    // side.
    m_close->move(155 - m_close->width(), 5);
    connect(m_close, &QPushButton::clicked, this, &Picwindow::close);
}

Picwindow::~Picwindow() = default;

void Picwindow::setPicture(const QString &path)
{
    m_picture = QPixmap();
    if (path.isEmpty())
        m_loader->cancel();
    else
        m_loader->load(path, kPictureSize);
    update();
}

void Picwindow::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        qCWarning(lcVisitors) << "guest picture not shown:" << path << "check" << int(check);
        return;
    }
    m_picture = QPixmap::fromImage(image);
    update();
}

void Picwindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect().adjusted(0, kTitleBand, 0, 0), m_picture);
    painter.setPen(QColor(7, 130, 237));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both
    // shrink by 1 to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
