#pragma once

#include <QPushButton>

// A push button drawn as its picture stretched over it, the picture + "_hover"
// while the mouse is over it and it is enabled. Every button of one picture
// shares one loaded copy, so that a page of thousands of cards reads each
// picture file once.
class CardPictureButton : public QPushButton
{
    Q_OBJECT
public:
    CardPictureButton(const QString &picture, QWidget *parent = nullptr);

    QString picture() const { return m_picture; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
};
