#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

// The date-and-time pop-up of the search forms. OK emits the chosen date
// with the editor's time and hides; Cancel or leaving the pop-up hides it.
class HCalendarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HCalendarWidget(QWidget *parent = nullptr);
    ~HCalendarWidget() override;

    // Called before every opening; it also forgets an earlier pick not taken with OK.
    void setDateTime(const QDateTime &dateTime);
    // Places the pop-up with its top at point's y and its right edge 21 pixels left of point's x.
    void moveBeside(const QPoint &global);

    QCalendarWidget *calendar() const { return m_calendar; }
    QTimeEdit *timeEdit() const { return m_timeEdit; }

signals:
    void clicked(const QDateTime &datetime);

public slots:
    void clickedCalendar(const QDate &date);
    void onSlotClickedOk();
    void onSlotClickedCancel();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onPageChanged(int year, int month);
    void closeWithoutPick();

    QVBoxLayout *m_layout;
    QCalendarWidget *m_calendar;
    QTimeEdit *m_timeEdit;
    QDate m_chosenDate;
    QTime m_chosenTime;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    bool m_dateChosen = false;
};
