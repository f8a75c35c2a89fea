#pragma once

#include <QPixmap>
#include <QToolButton>

class QPushButton;

// A picture button with a bold caption under the picture, a soft highlight
// and a small close button at its top right. It reports a click when the left
// button goes down, and a drag-out when the release lands far from the press.
// A checkable one turns its checked state over on that press and reports the
// new state.
class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    ToolButton(const QString &picName, QWidget *parent = nullptr);
    ~ToolButton() override;

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void showCloseButton();
    void setDragOutEnabled(bool enabled = true);
    bool isDragOutEnabled() const { return m_dragEnabled; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void closeButtonClicked();
    void dragOut();

protected slots:
    void close_buttonClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_closeButton;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_pressGlobalX = 0;
    int m_pressGlobalY = 0;
    bool m_dragEnabled = false;
    bool m_highlighted = false;
    bool m_pressed = false;
    QPixmap m_picture;
    bool m_highlightAllowed = true;
};
