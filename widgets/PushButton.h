#pragma once

#include <QPushButton>

// A button drawn from the picture picName, picName + "_hover" or
// picName + "_pressed" by mouse state. Works with the mouse only: the keys
// that press a button do nothing, the others go on to its window.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);
    ~PushButton() override;

    // Fixes the size to the picture's; a path that does not load gives 0 x 0.
    void setPicName(const QString &picName);
    QString picName() const { return m_picName; }
    // A shown text widens the button to the text where the picture is narrower.
    void setTextVisible(bool visible);
    bool isTextVisible() const { return m_textVisible; }
    void setMaskEnabled(bool enabled);
    void setTextAlignment(int alignment);
    int textAlignment() const { return m_textAlignment; }
    void resetState();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void growToText();

    enum State { Normal, Hovered, Pressed };

    int m_state = Normal;
    QString m_picName;
    bool m_pressed = false;
    bool m_textVisible = false;
    int m_textAlignment = Qt::AlignCenter;
    bool m_maskEnabled = false;
};
