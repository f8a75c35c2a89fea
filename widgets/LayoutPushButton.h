#pragma once

#include <QPushButton>

// A button filled by a background picture chosen by mouse state, with an
// optional icon picture and text. A click checks it; it never unchecks.
class LayoutPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LayoutPushButton(QWidget *parent = nullptr);
    ~LayoutPushButton() override;

    // Fixes the size to the picture's when it loads; otherwise the size stays.
    void setPixmap(const QString &background);
    void setPixmaps(const QString &background, const QString &icon);
    // Adds the icon's height to the current height on every call.
    void setCheckIcon(const QString &icon);
    void setIconVisible(bool visible);
    void setButtonText(const QString &text);

signals:
    void checkedStatus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum State { Normal, Hovered, Pressed };

    void fixSizeTo(const QString &picture);

    QString m_backgroundName;
    QString m_iconName;
    int m_state = Normal;
    int m_iconAlignment = Qt::AlignCenter;
    bool m_pressed = false;
    bool m_textVisible = false;
    bool m_iconVisible = false;
};
