#pragma once

#include <QWidget>

class QLabel;

// One capture in the registration page's list: its time over its picture.
class RegisterIcon : public QWidget
{
    Q_OBJECT
public:
    RegisterIcon(const QString &time, const QString &picturePath, QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void setTime(const QString &time);

    QLabel *timeLabel() const { return m_time; }
    QLabel *pictureLabel() const { return m_picture; }

private:
    QLabel *m_time;
    QLabel *m_picture;
};
