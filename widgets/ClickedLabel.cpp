/*
 * Shows a picture that code sets or an operator picks, with a delete button while the pointer is
 * over it. Both ways start a background read that ends in pictureLoaded, and m_choosing tells them
 * apart. A pick first saves the shown path, image and bytes, so that a refused or cancelled one
 * can be undone. loadingChanged reports when reading starts and ends.
 */
#include "ClickedLabel.h"

#include "FileChooser.h"
#include "OutsidePictureLoader.h"
#include "PlaceholderPicture.h"
#include "ReadingSign.h"
#include "WidgetsLog.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
    , m_deleteButton(new QPushButton(this))
    , m_loader(new OutsidePictureLoader(this))
{
    // Needs the button and the loader to exist already, as it places the one and asks the other.
    setPicture(QString());

    // A white cross on a dark round plate with a white rim: the grey cross
    // alone read 1.25:1 on a grey photo; the plate reads on any photo.
    m_deleteButton->setFixedSize(18, 18);
    m_deleteButton->setText(QString(QChar(0x00d7)));
    placeDeleteButton();
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton{outline:none;padding:0px;border:1px solid #ffffff;border-radius:9px;"
        "background-color:#3c3c3c;color:#ffffff;font-size:15px;font-weight:bold;}"
        "QPushButton:hover{background-color:#c42b1c;}"
        "QPushButton:pressed{background-color:#8e1f14;}"));
    m_deleteButton->hide();
    connect(m_deleteButton, &QPushButton::clicked, this, &ClickedLabel::slotDeletePicture);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &ClickedLabel::pictureLoaded);
    // Its pictures are ones an operator picked and waits for.
    m_loader->setWaitedFor(true);
}

ClickedLabel::~ClickedLabel() = default;

void ClickedLabel::setJpegWithin(qint64 maxBytes)
{
    // A value other than zero also lifts the file size check in choose, widens the file filter and
    // reads at the face size.
    m_jpegWithin = maxBytes;
    m_loader->setJpegWithin(maxBytes);
}

bool ClickedLabel::isLoading() const
{
    return m_loader->isLoading();
}

void ClickedLabel::setPicture(const QString &path)
{
    // Must come before the new path is stored, because ending a choice puts the saved path back.
    // That may restart the saved picture's read, which the code below then cancels or replaces.
    cancelChoice();
    m_picturePath = path;
    m_jpeg.clear();
    showImage(placeholderFace(), false);
    if (path.isEmpty()) {
        if (m_loader->isLoading()) {
            m_loader->cancel();
            emit loadingChanged(false);
        }
        return;
    }
    startLoad(path);
}

void ClickedLabel::choose(const QString &path)
{
    if (path.isEmpty())
        return;
    // Checked before anything is changed, so a file that is too large leaves the picture and any
    // running read alone.
    if (!m_jpegWithin && QFileInfo(path).size() > kMaxPictureBytes) {
        ZMessageBox::showMessage(tr("The picture size is larger than 1 M. please select again!"), ZMessageBox::Ok);
        return;
    }
    // A second choice made during the first keeps the first save; saving again would store the
    // placeholder and the unfinished path.
    if (!m_choosing) {
        m_shownPath = m_picturePath;
        m_shownImage = m_image;
        m_shownJpeg = m_jpeg;
        m_shownLoaded = m_loaded;
    }
    m_choosing = true;
    m_picturePath = path;
    m_jpeg.clear();
    showImage(placeholderFace(), false);
    startLoad(path);
    if (!m_readingSign)
        m_readingSign = new ReadingSign(this);
    m_readingSign->setReading(true);
}

void ClickedLabel::startLoad(const QString &path)
{
    // Asked before load, so that a read replacing another does not report a start twice.
    const bool wasLoading = m_loader->isLoading();
    // A picture for a device is kept at the face size it is sent at.
    m_loader->load(path, m_jpegWithin ? QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide)
                                      : pictureShownSize(this, QSize()));
    if (!wasLoading)
        emit loadingChanged(true);
}

void ClickedLabel::cancelChoice()
{
    if (!m_choosing)
        return;
    m_choosing = false;
    if (m_readingSign)
        m_readingSign->setReading(false);
    // Cancel comes before the restore, which may start a read of its own that must go on. In that
    // case the end of loading is not reported yet.
    m_loader->cancel();
    restoreShown();
    if (!m_loader->isLoading())
        emit loadingChanged(false);
}

// The picture shown before a choice, read again when the choice replaced it
// before it had come.
void ClickedLabel::restoreShown()
{
    m_picturePath = m_shownPath;
    m_jpeg = m_shownJpeg;
    showImage(m_shownImage, m_shownLoaded);
    // Not loaded but with a path means the read was cut short by the choice. A refused picture has
    // lost its path, so it is not tried again.
    if (!m_shownLoaded && !m_shownPath.isEmpty())
        startLoad(m_shownPath);
}

void ClickedLabel::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image,
                                 const QByteArray &jpeg)
{
    // Kept in a local because the flag is cleared at once: the slots called below already find the
    // choice finished.
    const bool chosen = m_choosing;
    m_choosing = false;
    if (chosen && m_readingSign)
        m_readingSign->setReading(false);
    if (check == OutsidePicture::Ok) {
        m_jpeg = jpeg;
        showImage(image, true);
        emit loadingChanged(false);
        if (chosen)
            emit clicked(this);
        return;
    }
    qCWarning(lcWidgets) << "picture not taken:" << path << "check" << int(check);
    if (chosen)
        restoreShown();
    else
        m_picturePath.clear();
    // restoreShown may have begun reading the earlier picture again; the label is then still
    // loading.
    if (!m_loader->isLoading())
        emit loadingChanged(false);
    // Told last, when the earlier picture and the loading state are settled.
    if (chosen)
        ZMessageBox::showMessage(OutsidePicture::refusalText(check), ZMessageBox::Ok);
}

void ClickedLabel::showImage(const QImage &image, bool loaded)
{
    m_image = image;
    // paintEvent compares sizes only, so a new picture of the same size would otherwise be drawn
    // from the old scaled copy.
    m_painted = QImage();
    m_loaded = loaded;
    placeDeleteButton();
    update();
}

// The centred area the placeholder fills, which also bounds the pictures so that they take no more
// room than it does. A square placeholder in a 200x120 label gives 120x120 at x 40.
QRect ClickedLabel::slotRect() const
{
    const QImage &placeholder = placeholderFace();
    if (placeholder.isNull())
        return rect();
    const QSize slot = placeholder.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - slot.width()) / 2, (height() - slot.height()) / 2), slot);
}

// Fits the picture into the slot with its aspect kept: 400x300 in a 120x120 slot becomes 120x90,
// 15 pixels below the slot's top. Without an image the whole slot is returned, so the delete
// button still has a place.
QRect ClickedLabel::pictureRect() const
{
    const QRect slot = slotRect();
    if (m_image.isNull())
        return slot;
    const QSize fitted = m_image.size().scaled(slot.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(slot.x() + (slot.width() - fitted.width()) / 2, slot.y() + (slot.height() - fitted.height()) / 2),
                 fitted);
}

// Inside the picture's corner, so that it reads as the picture's own.
void ClickedLabel::placeDeleteButton()
{
    // QRect::right() is the last column inside. For a picture from x 40 and 120 wide it is 159, so
    // the 18 pixel button starts at 140 and leaves 2 pixels free, as at the top.
    const QRect picture = pictureRect();
    m_deleteButton->move(picture.right() - 1 - m_deleteButton->width(), picture.top() + 2);
}

void ClickedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    placeDeleteButton();
}

void ClickedLabel::slotDeletePicture()
{
    // Emptied first, so receivers of closeclicked find no path. This also ends a choice still
    // being read.
    setPicture(QString());
    emit closeclicked(this);
}

void ClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Further clicks are ignored until the current choice has been read.
    if (event->button() != Qt::LeftButton || m_choosing)
        return;
    const QString filter = m_jpegWithin ? tr("Pictures (*.jpg *.jpeg *.png *.bmp)") : QStringLiteral("JPG (*.jpg *.jpeg)");
    choose(FileChooser::openFileName(this, tr("Chose Picture"), QStringLiteral("/"), filter));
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
    // Scaled once a size: a picture kept large for a device is not scaled
    // again on every paint.
    const QRect picture = pictureRect();
    // pictureRect has already kept the aspect, so scaling to exactly its size distorts nothing
    // beyond rounding and lets the size comparison match on the next paint.
    if (m_painted.size() != picture.size())
        m_painted = m_image.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawImage(picture.topLeft(), m_painted);
}
