#pragma once

#include <QWidget>

class PushButton;
class QLabel;
class QPushButton;

// The toolbar of the time line: previous and next day, the shown day, and
// shift, zoom and mark buttons. Emits one signal per button.
class OperatorToolwidget : public QWidget
{
    Q_OBJECT
public:
    explicit OperatorToolwidget(QWidget *parent = nullptr);

    QLabel *dateLabel() const { return m_date; }
    QPushButton *prevDayButton() const { return m_prevDay; }
    QPushButton *nextDayButton() const { return m_nextDay; }
    PushButton *leftButton() const { return m_left; }
    PushButton *rightButton() const { return m_right; }
    PushButton *zoomInButton() const { return m_zoomIn; }
    PushButton *zoomOutButton() const { return m_zoomOut; }
    PushButton *markButton() const { return m_mark; }

signals:
    void select_prevday();
    void select_nextday();
    void zoomin_axis();
    void zoomout_axis();
    void left_axis();
    void right_axis();
    void mark_axis();

private:
    PushButton *pictureButton(const QString &picture, const QString &tip);

    QPushButton *m_prevDay = nullptr;
    QPushButton *m_nextDay = nullptr;
    QLabel *m_date = nullptr;
    PushButton *m_left = nullptr;
    PushButton *m_right = nullptr;
    PushButton *m_zoomIn = nullptr;
    PushButton *m_zoomOut = nullptr;
    PushButton *m_mark = nullptr;
};
