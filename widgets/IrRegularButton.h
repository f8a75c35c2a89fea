#pragma once

#include <QPixmap>
#include <QWidget>

// A picture-shaped widget (the PTZ pad's arrows, the video windows' buttons)
// that reports a left press as 0 and its release as 1. A native window of its
// own, so it shows above a video surface.
class IrRegularButton : public QWidget
{
    Q_OBJECT
public:
    explicit IrRegularButton(QWidget *parent = nullptr);
    ~IrRegularButton() override;

    void setPictures(const QString &normal, const QString &hover, const QString &pressed);

signals:
    void mouseClicked(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void takePicture(const QString &name);

    QString m_normalName;
    QString m_hoverName;
    QString m_pressedName;
    QPixmap m_current;
    bool m_hovered = false;
    bool m_pressed = false;
};
