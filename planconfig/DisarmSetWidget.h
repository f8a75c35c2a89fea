#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class DisarmSetBar;
class SelectTimeWidget;

// The week editor of an event plan: one bar per weekday, Sunday on top, and
// the period dialog that opens from a bar. It starts from the edited plan's
// schedule when a stored plan is modified, else with every quarter armed.
class DisarmSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetWidget(QWidget *parent = nullptr);

    // Rebuilds the schedule from the bars into the plan being edited.
    void saveSchedule();

    // 1 Monday .. 7 Sunday.
    DisarmSetBar *bar(int weekday) const { return m_bars.value(weekday - 1); }
    // The period dialog opened last, while it exists.
    SelectTimeWidget *periodDialog() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openPeriodDialog(int weekday);
    void applyPeriods(const QByteArray &dayFlags, const QByteArray &cells);

    QList<DisarmSetBar *> m_bars;   // Monday first
    QByteArray m_schedule;
    QPointer<SelectTimeWidget> m_dialog;
};
