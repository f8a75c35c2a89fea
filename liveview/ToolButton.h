#pragma once

#include <QPixmap>
#include <QToolButton>

// A picture button with a bold caption under the picture and a soft
// highlight. It reports a click when the left button goes down. A checkable
// one turns its checked state over on that press, reports the new state and
// stays highlighted while checked.
class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    ToolButton(const QString &picName, QWidget *parent = nullptr);
    ~ToolButton() override;

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    bool m_highlighted = false;
};
