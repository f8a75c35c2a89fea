#pragma once

#include <QWidget>

class QPushButton;
class QSlider;

// The small pop-up that turns a map icon: the slider previews the angle,
// Save keeps it, Cancel returns to the stored one.
class RotateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RotateWidget(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalValueChanged(int value);
    void signalSave(int angle);
    void signalNotSave();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_save;
    QPushButton *m_cancel;
    QSlider *m_slider;
};
