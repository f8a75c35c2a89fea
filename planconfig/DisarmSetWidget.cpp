/*
 * Holds seven day bars and one byte array with the whole week, one day after the other from
 * Monday. The bars are the working copy: mouse edits and the period dialog change them alone, and
 * saveSchedule gathers them into the array and hands it to EventPlanManage. After an edit the
 * array is therefore behind the bars until the next save.
 */
#include "DisarmSetWidget.h"

#include "DisarmSetBar.h"
#include "EventPlanManage.h"
#include "SelectTimeWidget.h"
#include "WeekSchedule.h"

#include <QPainter>
#include <QVBoxLayout>

DisarmSetWidget::DisarmSetWidget(QWidget *parent)
    : QWidget(parent)
    , m_schedule(WeekSchedule::kBytes, char(WeekSchedule::kArmed))
{
    const QStringList captions = {tr("Mon."), tr("Tues."), tr("Wed."), tr("Thur."), tr("Fri."), tr("Sat."), tr("Sun.")};
    for (int day = 1; day <= WeekSchedule::kDays; ++day) {
        auto *bar = new DisarmSetBar(this);
        bar->setCaption(captions[day - 1]);
        bar->setWeekday(day);
        connect(bar, &DisarmSetBar::signalSetWeek, this, &DisarmSetWidget::openPeriodDialog);
        m_bars << bar;
    }
    // The widest caption is known only once all bars have theirs, so handing it out takes a second
    // pass.
    int captionWidth = 0;
    for (DisarmSetBar *bar : qAsConst(m_bars))
        captionWidth = qMax(captionWidth, bar->captionWidthNeeded());
    for (DisarmSetBar *bar : qAsConst(m_bars))
        bar->setCaptionWidth(captionWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 40, 0, 40);
    for (int day = WeekSchedule::kDays; day >= 1; --day)
        layout->addWidget(m_bars[day - 1]);

    EventPlanManage *plans = EventPlanManage::instance();
    if (plans->editMode() == 2) {
        // The pointer carries no length, so the array must already be kBytes long, as the
        // initializer makes it.
        plans->editSchedule(reinterpret_cast<unsigned char *>(m_schedule.data()));
        for (int day = 1; day <= WeekSchedule::kDays; ++day)
            m_bars[day - 1]->setCells(m_schedule.mid((day - 1) * WeekSchedule::kQuarters, WeekSchedule::kQuarters));
    }
}

void DisarmSetWidget::saveSchedule()
{
    m_schedule.fill(char(WeekSchedule::kDisarmed));
    for (int day = 1; day <= WeekSchedule::kDays; ++day) {
        const QVector<int> cells = m_bars[day - 1]->cells();
        for (int q = 0; q < WeekSchedule::kQuarters; ++q) {
            // Wednesday 06:00 is day 3, quarter 24, so byte 2 * 96 + 24 = 216.
            if (cells[q] == 1)
                m_schedule[(day - 1) * WeekSchedule::kQuarters + q] = char(WeekSchedule::kArmed);
        }
    }
    EventPlanManage::instance()->setEditSchedule(reinterpret_cast<const unsigned char *>(m_schedule.constData()));
}

SelectTimeWidget *DisarmSetWidget::periodDialog() const
{
    return m_dialog.data();
}

void DisarmSetWidget::openPeriodDialog(int weekday)
{
    if (weekday < 1 || weekday > WeekSchedule::kDays)
        return;
    // Brings in the mouse edits made since the last save, so the dialog opens with what the bar
    // shows.
    saveSchedule();
    auto *dialog = new SelectTimeWidget;
    // The dialog has no parent and deletes itself on close; m_dialog then turns null by itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SelectTimeWidget::signalSelectWeekTime, this, &DisarmSetWidget::applyPeriods);
    dialog->setWeekday(weekday);
    dialog->setCells(m_schedule.mid((weekday - 1) * WeekSchedule::kQuarters, WeekSchedule::kQuarters));
    m_dialog = dialog;
    dialog->show();
}

void DisarmSetWidget::applyPeriods(const QByteArray &dayFlags, const QByteArray &cells)
{
    // Flag 0 is Monday, and each flagged day gets the same cells.
    for (int i = 0; i < WeekSchedule::kDays && i < dayFlags.size(); ++i) {
        if (static_cast<unsigned char>(dayFlags.at(i)) == WeekSchedule::kArmed)
            m_bars[i]->setCells(cells);
    }
}

void DisarmSetWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(Qt::lightGray));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
