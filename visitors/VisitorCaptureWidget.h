#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The latest capture of the registration page with its time and kind.
class VisitorCaptureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VisitorCaptureWidget(QWidget *parent = nullptr);

    void setPicturePath(const QString &path);
    void setPictureData(const uchar *jpegBytes, int length);
    void setCaptureInfo(const QString &time, const QString &type);

    QLabel *pictureLabel() const { return m_picture; }
    QLabel *infoLabel() const { return m_info; }
    const QPixmap &capture() const { return m_capture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void show(const QPixmap &picture);
    void fitPicture();

    QPixmap m_capture;
    QFont m_font;
    QLabel *m_caption;
    QLabel *m_picture;
    QLabel *m_info;
    QVBoxLayout *m_layout;
};
