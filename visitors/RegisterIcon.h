#pragma once

#include <QWidget>

class QLabel;

// One capture in the registration page's list: its time over its picture.
class RegisterIcon : public QWidget
{
    Q_OBJECT
public:
    explicit RegisterIcon(const QString &time, QWidget *parent = nullptr);

    static constexpr QSize kPictureSize{200, 150};

    // Kept at kPictureSize; a null picture leaves the tile empty.
    void setPicture(const QImage &picture);
    void setTime(const QString &time);

    QLabel *timeLabel() const { return m_time; }
    QLabel *pictureLabel() const { return m_picture; }

private:
    QLabel *m_time;
    QLabel *m_picture;
};
