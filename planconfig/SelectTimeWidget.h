#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTimeEdit;
class ShadowMargin;

// The period dialog: up to four periods of one day typed as start and end
// times, applied to the chosen weekdays. "OK" reports 7 day flags and the
// day's 96 quarter-hour bytes (0xAF armed).
class SelectTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectTimeWidget(QWidget *parent = nullptr);

    // 1 "Mon" .. 7 "Sun"; other days check nothing.
    void setWeekday(int day);
    void setWeekdays(const QList<int> &days);
    // One day's 96 bytes; the first four armed runs fill the period fields.
    void setCells(const QByteArray &cells);
    void setAllWeek(bool on);
    void setAllDayMode(bool allDay);

    QByteArray cells() const { return m_cells; }
    QByteArray dayFlags() const { return m_days; }
    QCheckBox *allDayBox() const { return m_allDay; }
    QCheckBox *allWeekBox() const { return m_allWeek; }
    QCheckBox *dayBox(int index) const { return m_dayBoxes.value(index); }
    QTimeEdit *startField(int period) const { return m_starts.value(period); }
    QTimeEdit *endField(int period) const { return m_ends.value(period); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalSelectWeekTime(const QByteArray &dayFlags, const QByteArray &cells);

public slots:
    // False, with the dialog left open, when a period ends before it starts.
    bool apply();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void allDayClicked(bool checked);

    QByteArray m_cells;
    QByteArray m_days;
    int m_weekday = 0;
    QCheckBox *m_allDay;
    QCheckBox *m_allWeek;
    QList<QCheckBox *> m_dayBoxes;
    QList<QTimeEdit *> m_starts;
    QList<QTimeEdit *> m_ends;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    ShadowMargin *m_margin = nullptr;
    bool m_pressed = false;
    QPoint m_pressOffset;
};
