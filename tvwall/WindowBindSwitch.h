#pragma once

#include <QWidget>

class QLabel;
class TriangleSwitchButton;

// The "Bind Details" tab on the lower edge of the TV-wall tool bar; a click
// opens or closes the source table under the grid.
class WindowBindSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit WindowBindSwitch(QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    TriangleSwitchButton *triangleButton() const { return m_triangle; }

signals:
    void signalExpand(bool expanded);

public slots:
    // Shows the state without emitting.
    void setSwitchStatus(bool expanded);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    QLabel *m_label;
    TriangleSwitchButton *m_triangle;
    bool m_pressed = false;
    bool m_expanded = false;
};
