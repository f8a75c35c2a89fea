#pragma once

#include "OutsidePicture.h"

#include <QPixmap>
#include <QWidget>

class OutsidePictureLoader;
class QPushButton;

// A small modal window showing a guest's stored face picture, stretched to
// 160 x 200 under its title.
class Picwindow : public QWidget
{
    Q_OBJECT
public:
    explicit Picwindow(QWidget *parent = nullptr);
    ~Picwindow() override;

    static constexpr QSize kPictureSize{160, 200};

    // The picture is read on a picture worker, no larger than it is shown;
    // meanwhile, and when it does not load or is refused, the window shows
    // only the frame and the close button.
    void setPicture(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize pictureSize() const { return m_picture.size(); }
    QPushButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kTitleBand = 24;

    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);

    QPixmap m_picture;
    QPushButton *m_close;
    OutsidePictureLoader *m_loader;
};
