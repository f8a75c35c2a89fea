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

    // The capture as decoded; kept no larger than it is shown. A null one
    // shows the placeholder.
    void setPicture(const QImage &picture);
    // The largest the capture is shown at.
    static QSize largestShown();
    void setCaptureInfo(const QString &time, const QString &type);

    QLabel *pictureLabel() const { return m_picture; }
    QLabel *infoLabel() const { return m_info; }
    const QPixmap &capture() const { return m_capture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitPicture();
    void fitInfo();

    QPixmap m_capture;
    QString m_time;
    QString m_type;
    QFont m_font;
    QLabel *m_caption;
    QLabel *m_picture;
    QLabel *m_info;
    QVBoxLayout *m_layout;
};
