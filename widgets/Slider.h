#pragma once

#include <QWidget>

class PTZStatusButton;
class QHBoxLayout;
class QSlider;
class QVBoxLayout;

// One lens row of the PTZ pad (zoom, focus or iris): a minus button, a
// decorative slider the operator cannot move, and a plus button. Each button
// reports 0 at its press and 1 at its release.
class Slider : public QWidget
{
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);

    // An empty name stands for ":/ptz/ptz_aperture".
    void setHandlePictures(const QString &normal, const QString &hover);
    void setSliderToolTip(const QString &tip);

    PTZStatusButton *plusButton() const { return m_plusButton; }
    PTZStatusButton *subButton() const { return m_subButton; }

signals:
    void plus(int on);
    void sub(int on);

public slots:
    void plusValueSlot(int on);
    void subValueSlot(int on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PTZStatusButton *m_plusButton;
    PTZStatusButton *m_subButton;
    QSlider *m_slider;
    QHBoxLayout *m_row;
    QVBoxLayout *m_layout;
};
