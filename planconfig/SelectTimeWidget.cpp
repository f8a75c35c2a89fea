/*
 * Translates between typed times and quarter-hour bytes. setCells() and setWeekdays() load the
 * fields and boxes; apply() reads them back, rebuilds m_cells and m_days and hands both out
 * through signalSelectWeekTime. The all-day and all-week boxes bypass that rebuild: while one is
 * checked, apply() leaves the matching array as it was filled when the mode was switched on. The
 * window has no system frame, so it paints its own background and moves itself with the mouse.
 */
#include "SelectTimeWidget.h"

#include "PlanConfigStyle.h"
#include "ShadowMargin.h"
#include "WeekSchedule.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kPeriods = 4;
constexpr int kMinutesPerQuarter = 15;

QTimeEdit *timeField(QWidget *parent, const QString &name)
{
    auto *field = new QTimeEdit(QTime(0, 0), parent);
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    field->setObjectName(name);
    return field;
}

// Rounds down to the quarter that contains the time: 08:20 is minute 500 and gives 33, the quarter
// starting at 08:15; 23:59 gives 95, the last one.
int quarterOf(const QTime &time)
{
    return (time.hour() * 60 + time.minute()) / kMinutesPerQuarter;
}

} // namespace

SelectTimeWidget::SelectTimeWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window)
    , m_cells(WeekSchedule::kQuarters, char(WeekSchedule::kDisarmed))
    , m_days(WeekSchedule::kDays, char(WeekSchedule::kDisarmed))
    , m_allDay(new QCheckBox(tr("all day:"), this))
    , m_allWeek(new QCheckBox(tr("all week"), this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    // The dialog is opened with show(), which returns at once; modality is what keeps the other
    // windows from taking input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(500, 320);

    auto *note = new QLabel(tr("note:must be 15"), this);
    note->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(15);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    // These two fields just display the span of a whole day. They stay disabled and no member
    // keeps them, so apply() doesn't read them.
    auto *dayStart = timeField(this, QString());
    auto *dayEnd = timeField(this, QString());
    dayEnd->setTime(QTime(23, 59));
    dayStart->setEnabled(false);
    dayEnd->setEnabled(false);
    grid->addWidget(m_allDay, 0, 0);
    grid->addWidget(dayStart, 0, 1);
    grid->addWidget(dayEnd, 0, 2);
    for (int i = 0; i < kPeriods; ++i) {
        auto *label = new QLabel(tr("Period ") + QString::number(i + 1) + QLatin1Char(':'), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_starts << timeField(this, QStringLiteral("start_time%1").arg(i));
        m_ends << timeField(this, QStringLiteral("end_time%1").arg(i));
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_starts.last(), i + 1, 1);
        grid->addWidget(m_ends.last(), i + 1, 2);
    }

    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(m_allWeek);
    // The order is a contract: box i stands for day i + 1 in setWeekday() and for byte i of
    // m_days.
    const QStringList dayNames = {tr("Mon"), tr("Tues"), tr("Wed"), tr("Thur"), tr("Fri"), tr("Sat"), tr("Sun")};
    for (const QString &name : dayNames) {
        m_dayBoxes << new QCheckBox(name, this);
        dayRow->addWidget(m_dayBoxes.last());
    }
    const QString checkStyle = QLatin1String(PlanConfigStyle::checkBox());
    m_allDay->setStyleSheet(checkStyle);
    m_allWeek->setStyleSheet(checkStyle);
    for (QCheckBox *box : qAsConst(m_dayBoxes))
        box->setStyleSheet(checkStyle);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_ok, m_cancel}) {
        button->setFixedSize(72, 24);
        button->setStyleSheet(QLatin1String(PlanConfigStyle::borderButton()));
    }
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 15, 20, 15);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(dayRow);
    layout->addStretch();
    layout->addLayout(buttons);

    // clicked() comes from the user alone, not from setChecked(), so the setters below can tick
    // these boxes without running the handlers a second time.
    connect(m_allDay, &QCheckBox::clicked, this, &SelectTimeWidget::allDayClicked);
    connect(m_allWeek, &QCheckBox::clicked, this, &SelectTimeWidget::setAllWeek);
    connect(m_ok, &QPushButton::clicked, this, [this]() {
        if (apply())
            close();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SelectTimeWidget::setWeekday(int day)
{
    m_weekday = day;
    if (day >= 1 && day <= WeekSchedule::kDays)
        m_dayBoxes[day - 1]->setChecked(true);
}

void SelectTimeWidget::setWeekdays(const QList<int> &days)
{
    // Adds to the boxes already checked; it unchecks none.
    for (int day : days)
        setWeekday(day);
    for (QCheckBox *box : qAsConst(m_dayBoxes)) {
        if (!box->isChecked())
            return;
    }
    // Seven single days become the all-week mode, which also greys out the day boxes.
    setAllWeek(true);
}

// Scans the day for runs of armed quarters and writes each run's edges as times. Quarters 32 to 39
// armed give start 08:00 when q is 32 and end 10:00 when q is 40, the first quarter after the run.
// A shorter array is ignored, a longer one is cut. Fields without a run keep their times.
void SelectTimeWidget::setCells(const QByteArray &cells)
{
    if (cells.size() < WeekSchedule::kQuarters)
        return;
    m_cells = cells.left(WeekSchedule::kQuarters);
    int period = -1;
    bool inRun = false;
    int armed = 0;
    for (int q = 0; q < WeekSchedule::kQuarters; ++q) {
        // The armed value lies above 127, so where char is signed the byte would compare as
        // negative without this cast.
        const bool on = static_cast<unsigned char>(m_cells.at(q)) == WeekSchedule::kArmed;
        armed += on ? 1 : 0;
        if (on && !inRun) {
            ++period;
            if (period < kPeriods)
                m_starts[period]->setTime(QTime(0, 0).addSecs(q * kMinutesPerQuarter * 60));
        } else if (!on && inRun && period < kPeriods) {
            m_ends[period]->setTime(QTime(0, 0).addSecs(q * kMinutesPerQuarter * 60));
        }
        inRun = on;
    }
    // A run that reaches midnight meets no disarmed quarter to close it. Its end would be 24:00,
    // which QTime wraps to 00:00, so 23:59 stands for it.
    if (inRun && period < kPeriods)
        m_ends[period]->setTime(QTime(23, 59));
    // A fully armed day is shown as the all-day mode, which clears the 00:00 to 23:59 period the
    // scan has just written.
    if (armed == WeekSchedule::kQuarters) {
        m_allDay->setChecked(true);
        m_cells.fill(char(WeekSchedule::kArmed));
        setAllDayMode(true);
    }
}

void SelectTimeWidget::allDayClicked(bool checked)
{
    m_cells.fill(char(checked ? WeekSchedule::kArmed : WeekSchedule::kDisarmed));
    setAllDayMode(checked);
}

void SelectTimeWidget::setAllDayMode(bool allDay)
{
    // Both directions reset the fields to 00:00, so leaving the all-day mode starts from empty
    // periods, not from the earlier ones.
    for (int i = 0; i < kPeriods; ++i) {
        m_starts[i]->setEnabled(!allDay);
        m_ends[i]->setEnabled(!allDay);
        m_starts[i]->setTime(QTime(0, 0));
        m_ends[i]->setTime(QTime(0, 0));
    }
}

// Serves as the click handler and as a setter, hence the setChecked() on the box itself. Switching
// off clears the seven day boxes as well as enabling them.
void SelectTimeWidget::setAllWeek(bool on)
{
    m_allWeek->setChecked(on);
    m_days.fill(char(on ? WeekSchedule::kArmed : WeekSchedule::kDisarmed));
    for (QCheckBox *box : qAsConst(m_dayBoxes)) {
        box->setChecked(on);
        box->setEnabled(!on);
    }
}

bool SelectTimeWidget::apply()
{
    // The check runs before anything is stored, so a refusal leaves m_cells and m_days untouched.
    // Equal times pass, as unused periods stand at 00:00 to 00:00. A period over midnight, such as
    // 22:00 to 02:00, is refused and has to be entered as two.
    for (int i = 0; i < kPeriods; ++i) {
        if (m_ends[i]->time() < m_starts[i]->time()) {
            ZMessageBox::showMessage(tr("Period ") + QString::number(i + 1)
                                         + tr(",Begin time must less than end time!"),
                                     ZMessageBox::Ok);
            return false;
        }
    }
    if (!m_allDay->isChecked()) {
        // Clearing first lets the periods simply be added up; overlapping ones merge.
        m_cells.fill(char(WeekSchedule::kDisarmed));
        for (int i = 0; i < kPeriods; ++i) {
            const int start = quarterOf(m_starts[i]->time());
            int end = quarterOf(m_ends[i]->time());
            // The end quarter is normally excluded: 08:00 to 10:00 arms 32 to 39. An end from
            // 23:45 on counts as the end of the day, so 22:00 to 23:59 arms 88 to 95, the last
            // quarter included.
            if (end == WeekSchedule::kQuarters - 1)
                end = WeekSchedule::kQuarters;
            for (int q = start; q < end; ++q)
                m_cells[q] = char(WeekSchedule::kArmed);
        }
    }
    if (!m_allWeek->isChecked()) {
        m_days.fill(char(WeekSchedule::kDisarmed));
        for (int i = 0; i < WeekSchedule::kDays; ++i) {
            if (m_dayBoxes[i]->isChecked())
                m_days[i] = char(WeekSchedule::kArmed);
        }
    }
    emit signalSelectWeekTime(m_days, m_cells);
    return true;
}

void SelectTimeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Keeps the distance from the window's corner to the cursor. With the window at (100, 100)
        // and a press at (130, 110) it is (30, 10), so a cursor at (200, 150) moves the window to
        // (170, 140).
        m_pressOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void SelectTimeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        move(event->globalPos() - m_pressOffset);
    QWidget::mouseMoveEvent(event);
}

void SelectTimeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void SelectTimeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QRect inner(QPoint(5, 3), QPoint(w - 5, h - 7));
    m_margin->paint(painter);
    // Painted after the margin, so the fill covers whatever the margin drew inside this rectangle;
    // the blue lines go on top of both.
    painter.fillRect(inner, QColor(250, 250, 250));
    painter.setPen(QPen(QColor(7, 130, 237), 1));
    painter.drawLine(5, 3, w - 4, 3);
    painter.drawLine(5, 4, w - 4, 4);
}
