#pragma once

#include <QLabel>
#include <QPointer>

// Shows that a picture chosen from outside is being read: "Reading the
// picture..." over an area of its dialog, and a wait cursor on the dialog,
// while the dialog waits for the picture worker with its controls off. A
// large photo takes a second or more to decode, and a dialog that only
// greys its controls looks hung meanwhile.
class ReadingSign : public QLabel
{
    Q_OBJECT
public:
    // The sign lies over area, on area's window; it starts hidden.
    explicit ReadingSign(QWidget *area);

    void setReading(bool reading);
    bool isReading() const { return isVisible(); }

private:
    QPointer<QWidget> m_area;
};
