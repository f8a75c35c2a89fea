#include "ClickedLabel.h"

#include "FileChooser.h"
#include "PlaceholderPicture.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
    , m_layout(new QVBoxLayout(this))
    , m_buttonRow(new QHBoxLayout)
    , m_deleteButton(new QPushButton(this))
{
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->addStretch(0);
    m_buttonRow->addWidget(m_deleteButton);
    m_layout->addLayout(m_buttonRow);
    m_layout->addStretch(0);

    setPicture(QString());

    m_deleteButton->setFixedSize(12, 12);
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton{ outline:none;border-image:url(:/sysButton/exit);}"
        "QPushButton:hover{ border-image:url(:/sysButton/exit-hover);}"
        "QPushButton:pressed{ border-image:url(:/sysButton/exit-pressed);}"));
    m_deleteButton->hide();
    connect(m_deleteButton, &QPushButton::clicked, this, &ClickedLabel::slotDeletePicture);
}

ClickedLabel::~ClickedLabel() = default;

void ClickedLabel::setPicture(const QString &path)
{
    loadPictureOrPlaceholder(path, m_image, m_picturePath, pictureShownSize(this, QSize()));
    update();
}

void ClickedLabel::slotDeletePicture()
{
    setPicture(QString());
    update();
    emit closeclicked(this);
}

void ClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QString path = FileChooser::openFileName(this, tr("Chose Picture"), QStringLiteral("/"),
                                                   QStringLiteral("JPG (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).size() > kMaxPictureBytes) {
        ZMessageBox::showMessage(tr("The picture size is larger than 1 M. please select again!"), ZMessageBox::Ok);
        return;
    }
    setPicture(path);
    emit clicked(this);
}

void ClickedLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    m_deleteButton->show();
}

void ClickedLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_deleteButton->hide();
}

void ClickedLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_image.isNull())
        return;
    const QImage scaled = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}
