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
{
    m_caption->setStyleSheet(QStringLiteral("background-color:#f1f8fb;border:none;"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->hide();
    m_layout->addStretch(0);
    m_layout->addWidget(m_caption);
}

CPicLabel::~CPicLabel() = default;

void CPicLabel::setPicture(const QString &path)
{
    if (m_loader && !path.isEmpty()) {
        m_picturePath = path;
        m_image = QImage();
        m_loader->load(path, pictureShownSize(this, m_decodeLimit));
    } else {
        if (m_loader)
            m_loader->cancel();
        loadPictureOrPlaceholder(path, m_image, m_picturePath, pictureShownSize(this, m_decodeLimit));
    }
    update();
}

void CPicLabel::setDecodeOnWorker(bool onWorker)
{
    if (onWorker == (m_loader != nullptr))
        return;
    if (!onWorker) {
        delete m_loader;
        m_loader = nullptr;
        return;
    }
    m_loader = new OutsidePictureLoader(this);
    // Quick as on this thread: a picture too slow to decode is refused rather
    // than holding a worker the next pictures need.
    m_loader->setDecoding(Qt::KeepAspectRatio, OutsidePicture::Quick);
    connect(m_loader, &OutsidePictureLoader::loaded, this,
            [this](const QString &path, OutsidePicture::Check check, const QImage &image) {
                if (check == OutsidePicture::Ok) {
                    m_image = image;
                } else {
                    // The placeholder, through the same refusal as on this thread.
                    loadPictureOrPlaceholder(QString(), m_image, m_picturePath);
                    qCWarning(lcWidgets) << "picture not shown:" << path << "check" << int(check);
                }
                update();
            });
}

bool CPicLabel::isPictureLoading() const
{
    return m_loader && m_loader->isLoading();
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
    if (m_caption->isVisible())
        targetHeight -= m_caption->height() + 5;
    const QSize target(width(), targetHeight);
    const QImage scaled = m_image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawImage((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2, scaled);
}
