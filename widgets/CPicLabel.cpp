/*
 * Shows one picture at a time, read in the background by the loader and painted by hand above an
 * optional caption. setPicture puts up the placeholder and starts the read, and pictureLoaded
 * swaps in the result. The stored path also tells setDecodeLimit whether there is a picture worth
 * reading again.
 */
#include "CPicLabel.h"

#include "OutsidePictureLoader.h"
#include "PlaceholderPicture.h"
#include "WidgetsLog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

CPicLabel::CPicLabel(QWidget *parent, const QString &userText)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_caption(new QLabel(this))
    , m_userText(userText)
    , m_loader(new OutsidePictureLoader(this))
{
    m_caption->setStyleSheet(QStringLiteral("background-color:#f1f8fb;border:none;"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->hide();
    // The stretch pushes the caption to the bottom edge; the picture is not in the layout.
    m_layout->addStretch(0);
    m_layout->addWidget(m_caption);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &CPicLabel::pictureLoaded);
}

CPicLabel::~CPicLabel() = default;

void CPicLabel::setPicture(const QString &path, const QString &device)
{
    m_picturePath = path;
    m_image = placeholderFace();
    m_loader->setDevice(device);
    // Without the cancel, a read still running for the earlier path could replace the placeholder.
    if (path.isEmpty())
        m_loader->cancel();
    else
        m_loader->load(path, pictureShownSize(this, m_decodeLimit));
    update();
}

void CPicLabel::setDecodeLimit(const QSize &limit)
{
    const QSize was = pictureShownSize(this, m_decodeLimit);
    m_decodeLimit = limit;
    const QSize now = pictureShownSize(this, m_decodeLimit);
    // Growth in one direction is enough: from 100x100 to 200x80 reads again. An invalid size
    // counts as no limit, so changing to it is growth, while a picture already read without one
    // has nothing to gain.
    const bool grown = !now.isValid() || now.width() > was.width() || now.height() > was.height();
    // The picture shown stays until the sharper one comes.
    if (!m_picturePath.isEmpty() && was.isValid() && grown)
        m_loader->load(m_picturePath, now);
}

void CPicLabel::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check == OutsidePicture::Ok) {
        m_image = image;
    } else {
        // With the path cleared, a later setDecodeLimit does not try the refused file again. The
        // image stays as it was.
        m_picturePath.clear();
        qCWarning(lcWidgets) << "picture not shown:" << path << "check" << int(check);
    }
    update();
}

void CPicLabel::setText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    m_caption->setText(trimmed);
    m_caption->show();
    update();
}

void CPicLabel::setCaptionFont(const QFont &font)
{
    m_caption->setFont(font);
}

void CPicLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_userText);
    else if (event->button() == Qt::RightButton)
        emit rightClicked(m_userText, m_expandText);
}

void CPicLabel::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    int targetHeight = height();
    // The caption and a gap of 5 pixels come off the height: a label 120 high with a caption of 20
    // leaves 95. A square picture in a width of 200 is then drawn 95x95 at x 52.
    if (m_caption->isVisible())
        targetHeight -= m_caption->height() + 5;
    const QSize target(width(), targetHeight);
    const QImage scaled = m_image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawImage((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2, scaled);
}
