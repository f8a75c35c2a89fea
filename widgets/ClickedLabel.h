#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPointer>

class OutsidePictureLoader;
class QPushButton;
class ReadingSign;

// A face picture the operator chooses from disk by clicking it, and removes
// with the small close button shown under the pointer, in the picture's top
// right corner. The placeholder shows the slot a face goes in; a picture of
// any shape is fitted into that slot, never wider or taller. The picture is read
// on a picture worker while the label shows the placeholder; a chosen one is
// taken (clicked) or refused with a message that says why, and the picture
// before it stays.
class ClickedLabel : public QLabel
{
    Q_OBJECT
public:
    // Without a device to send to, files above this size are refused.
    static constexpr qint64 kMaxPictureBytes = 1024 * 1024;

    explicit ClickedLabel(QWidget *parent = nullptr);
    ~ClickedLabel() override;

    // A picture bound for a device that takes JPEGs of at most maxBytes:
    // photos of any size are taken and kept at the face size, and jpeg()
    // holds what goes to the device. 0 (the default): the chosen file itself
    // is used, JPEG only and at most kMaxPictureBytes.
    void setJpegWithin(qint64 maxBytes);
    // Shows a picture already kept; a path that does not load shows the
    // placeholder picture.
    void setPicture(const QString &path);
    // Reads a chosen file as the operator's choice does.
    void choose(const QString &path);
    // Empty while the placeholder is shown.
    QString picturePath() const { return m_picturePath; }
    // The picture as the device takes it (with setJpegWithin), empty until
    // it is read.
    QByteArray jpeg() const { return m_jpeg; }
    bool isLoading() const;
    // Where the slot lies in the label, and where the picture shown in it.
    QRect slotRect() const;
    QRect pictureRect() const;
    // A choice still being read is dropped; the picture before it stays.
    void cancelChoice();

signals:
    void clicked(ClickedLabel *click);
    void closeclicked(ClickedLabel *click);
    // A chosen or set picture is being read, or has been.
    void loadingChanged(bool loading);

public slots:
    void slotDeletePicture();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startLoad(const QString &path);
    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image, const QByteArray &jpeg);
    void showImage(const QImage &image, bool loaded);
    void restoreShown();
    void placeDeleteButton();

    QPushButton *m_deleteButton;
    OutsidePictureLoader *m_loader;
    // Over the label while a chosen picture is read; made on the first
    // choice, on the dialog the label then lies in.
    QPointer<ReadingSign> m_readingSign;
    qint64 m_jpegWithin = 0;
    QString m_picturePath;
    QImage m_image;
    // m_image as it was last painted, at the label's size then.
    QImage m_painted;
    QByteArray m_jpeg;
    bool m_loaded = false;
    // What the label showed before a choice being read.
    QString m_shownPath;
    QImage m_shownImage;
    QByteArray m_shownJpeg;
    bool m_shownLoaded = false;
    bool m_choosing = false;
};
