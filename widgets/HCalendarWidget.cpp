/*
 * Builds a frameless pop-up from a calendar, a time editor and two buttons, and turns what is
 * picked there into one date and time. Clicking a day or turning the page records a date and sets
 * m_dateChosen; nothing is sent out until OK joins that date to the editor's time. Without a
 * recorded date, OK takes the calendar's selection, which setDateTime() prepares. Every way of
 * closing clears m_dateChosen, so a pick doesn't carry over to the next opening.
 */
#include "HCalendarWidget.h"

#include "CoreClock.h"
#include "GlobalDataCenter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QDate today()
{
    return QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()).date();
}
} // namespace

HCalendarWidget::HCalendarWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_layout(new QVBoxLayout(this))
    , m_calendar(new QCalendarWidget(this))
    , m_timeEdit(new QTimeEdit(this))
    , m_okButton(new QPushButton(tr("Ok"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);

    m_layout->setSpacing(5);
    // The one free pixel on each side keeps the children off the border that paintEvent() draws.
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->addWidget(m_calendar);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(2, 1, 2, 1);
    row->addWidget(m_timeEdit);
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    m_layout->addLayout(row);

    const QString buttonStyle = QStringLiteral("QPushButton{ color:#6e6e6e; border:1px solid gray; }"
                                               "QPushButton::hover{ color:#343434; border:1px solid #343434; }");
    for (QPushButton *button : {m_okButton, m_cancelButton}) {
        button->setFixedWidth(80);
        button->setStyleSheet(buttonStyle);
    }

    // A value other than 0 or 1 leaves the calendar's locale as it is. The locale has to be set
    // before the day names are measured for the width below.
    int lang = 0;
    GlobalDataCenter::instance()->getSysLang(lang);
    if (lang == 0)
        m_calendar->setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
    else if (lang == 1)
        m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::AnyCountry));

    m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    // Weekends keep their red, deep enough to read on white.
    QTextCharFormat weekend = m_calendar->weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(QColor(0xc0, 0x00, 0x00));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    m_calendar->setStyleSheet(QStringLiteral(
        "QMenu { font-size:12px; width: 72px;background-color: #449aea; }"
        "QToolButton { icon-size: 24px,24px; background-color: #449aea;color: #000000;min-width: 72px; height: 30px; }"
        "QToolButton:hover { background-color: #66b0f0; }"
        "QAbstractItemView { selection-background-color: rgb(255, 174, 0); selection-color: #333333; }"
        "QToolButton::menu-arrow {}QToolButton::menu-button {}"
        "QToolButton#qt_calendar_monthbutton { padding-right: 14px; }"
        "QSpinBox{ background-color: #449aea; width: 50px; }"
        "QSpinBox::up-button { subcontrol-origin: border;subcontrol-position: top right; width: 20px;}"
        "QSpinBox::down-button {subcontrol-origin: border;subcontrol-position: bottom right; width: 20px;}"));

    m_timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    // Noon stands until setDateTime() puts in another time.
    m_timeEdit->setTime(QTime(12, 0, 0, 0));

    connect(m_calendar, &QCalendarWidget::clicked, this, &HCalendarWidget::clickedCalendar);
    connect(m_okButton, &QPushButton::clicked, this, &HCalendarWidget::onSlotClickedOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &HCalendarWidget::onSlotClickedCancel);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &HCalendarWidget::onPageChanged);

    // 288 x 220 is the least; the calendar's fonts and locale may need more
    // to show all six week rows and whole day names.
    ensurePolished();
    int day = 0;
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        day = qMax(day, m_calendar->fontMetrics().horizontalAdvance(m_calendar->locale().dayName(d, QLocale::ShortFormat)));
    // Each of the seven columns gets the widest day name plus 6 pixels, and 4 more go to the
    // whole. Names up to 40 pixels wide give 7 * 46 + 4 = 326; at 30 pixels the sum is 256, so 288
    // holds. The layout's own minimum can still enlarge either side.
    setFixedSize(minimumSizeHint().expandedTo(QSize(qMax(288, 7 * (day + 6) + 4), 220)));
}

HCalendarWidget::~HCalendarWidget() = default;

void HCalendarWidget::setDateTime(const QDateTime &dateTime)
{
    m_timeEdit->setTime(dateTime.time());
    m_calendar->setSelectedDate(dateTime.date());
    // Selecting a date of another month turns the page; that is not the operator's pick.
    m_dateChosen = false;
}

void HCalendarWidget::moveBeside(const QPoint &global)
{
    // With x at 800 and a width of 288 the left edge lands at 492 and the last pixel column at
    // 779.
    move(global.x() - width() - 20, global.y());
}

// Replaces a date recorded by turning the page; the last of the two actions counts.
void HCalendarWidget::clickedCalendar(const QDate &date)
{
    m_chosenTime = m_timeEdit->time();
    m_chosenDate = date;
    m_dateChosen = true;
}

void HCalendarWidget::onPageChanged(int year, int month)
{
    // Today's day number, or the month's last day when the month is shorter.
    const QDate first(year, month, 1);
    // With today the 31st, turning to April records the 30th, and to February the 28th or 29th.
    // Without the limit the date would be invalid in shorter months. The calendar's selection
    // isn't moved here, so OK sends this date rather than the selected one.
    m_chosenDate = QDate(year, month, qMin(today().day(), first.daysInMonth()));
    m_dateChosen = true;
}

void HCalendarWidget::onSlotClickedOk()
{
    // Read again at OK, so that a time edited after the day was clicked counts.
    m_chosenTime = m_timeEdit->time();
    if (!m_dateChosen)
        m_chosenDate = m_calendar->selectedDate();
    // A directly connected slot runs here while the pop-up is still shown.
    emit clicked(QDateTime(m_chosenDate, m_chosenTime, Qt::LocalTime));
    hide();
    m_dateChosen = false;
}

void HCalendarWidget::onSlotClickedCancel()
{
    closeWithoutPick();
}

void HCalendarWidget::closeWithoutPick()
{
    hide();
    m_dateChosen = false;
}

// Opening the month button's menu can make the pop-up lose the mouse while the cursor is still on
// that button. Closing then would take the menu's calendar away before a month could be chosen, so
// that case is left out. Outside the program's windows widgetAt() gives null, which closes the
// pop-up.
void HCalendarWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    if (under && under->objectName() == QLatin1String("qt_calendar_monthbutton"))
        return;
    closeWithoutPick();
}

void HCalendarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QPen previous = painter.pen();
    painter.setPen(QColor(QStringLiteral("#c8c9cd")));
    // A one-pixel pen draws the right and bottom lines one pixel past the rectangle's size. At 288
    // wide, right() is 287 and the rectangle ends at 286, which puts the line on column 287, the
    // last visible one.
    painter.drawRect(QRect(rect().topLeft(), QPoint(rect().right() - 1, rect().bottom() - 1)));
    painter.setPen(previous);
}
