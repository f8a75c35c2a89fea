/*
 * Creates and styles the widgets of a search form and keeps its begin and end times usable. The
 * edits are filled from the core's clock, put back to today when a text does not parse, and read
 * as text when the calendar opens, so the display format and the parsing formats have to agree.
 * The functions work only on the widgets passed in and keep nothing between calls but the constant
 * format string.
 */
#include "SearchFormLook.h"

#include "ContentTitleWidget.h"
#include "CoreClock.h"
#include "HCalendarWidget.h"
#include "PushButton.h"
#include "TextWidth.h"

#include <QCursor>
#include <QDateTimeEdit>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

const QString &SearchFormLook::editFormat()
{
    static const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return format;
}

void SearchFormLook::applyPanelStyle(QWidget *panel)
{
    panel->setStyleSheet(QStringLiteral("QWidget{ color:#434343;font-size:12px;font-family:\"微软雅黑\"; }"));
}

QSplitter *SearchFormLook::fixedSplitter(QWidget *panel, const QList<QWidget *> &panes)
{
    auto *splitter = new QSplitter(Qt::Vertical, panel);
    splitter->setHandleWidth(0);
    for (QWidget *pane : panes)
        splitter->addWidget(pane);
    // A disabled handle takes no mouse drag, so the user cannot shift the border between two
    // panes.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(2);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter);
    return splitter;
}

QDateTime SearchFormLook::lastSearchableTime()
{
    return QDateTime::fromSecsSinceEpoch(std::numeric_limits<int32_t>::max());
}

QDateTimeEdit *SearchFormLook::timeEdit(QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setDisplayFormat(editFormat());
    edit->setMaximumDateTime(lastSearchableTime());
    edit->setMinimumHeight(23);
    // The framed up and down buttons come from the application's sheet, as
    // for every spin, date and time box.
    edit->setStyleSheet(QStringLiteral("QDateTimeEdit{ border:1px solid #c8c9cd;border-radius:3px; }"));
    // Wide enough for the whole time beside the buttons in either language.
    TextWidth::leastWidth(edit, 0);
    return edit;
}

PushButton *SearchFormLook::calendarButton(QWidget *parent)
{
    auto *button = new PushButton(parent);
    button->setPicName(QStringLiteral(":/iconButton/rili-icon"));
    return button;
}

PushButton *SearchFormLook::pictureButton(QWidget *parent, const QString &picture, const QString &text)
{
    auto *button = new PushButton(parent);
    button->setPicName(picture);
    button->setText(text);
    button->setTextVisible(true);
    return button;
}

void SearchFormLook::styleSearchButton(QPushButton *button)
{
    button->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid #c8c9cd;background:#ffffff; }"
                                         "QPushButton:hover{ border:1px solid #31b412; }"
                                         "QPushButton:pressed{ border:1px solid #31b412;color:#24860d; }"));
}

void SearchFormLook::resetBegin(QDateTimeEdit *begin)
{
    // The day comes from the core's clock and not from QDate::currentDate(), so the form follows
    // the core when the two differ.
    const QDate today = QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()).date();
    begin->setDateTime(QDateTime(today, QTime(0, 0, 0)));
}

void SearchFormLook::resetEnd(QDateTimeEdit *end)
{
    const QDate today = QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()).date();
    // The last second of the day, so begin and end lie 86399 seconds apart on a day without a
    // clock change.
    end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

void SearchFormLook::resetIfInvalid(const QObject *from, QDateTimeEdit *begin, QDateTimeEdit *end,
                                    const QString &text)
{
    // Without an AM/PM mark Qt reads hh as 0 to 23, so 23:59:59 passes. A text of the right shape
    // also fails when the day does not exist, such as the 30th of February.
    if (QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid())
        return;
    // A sender that is neither of the two edits changes nothing.
    if (from == begin)
        resetBegin(begin);
    else if (from == end)
        resetEnd(end);
}

void SearchFormLook::resetToToday(QDateTimeEdit *begin, QDateTimeEdit *end)
{
    resetBegin(begin);
    resetEnd(end);
}

void SearchFormLook::popCalendar(HCalendarWidget *calendar, const QDateTimeEdit *edit)
{
    calendar->moveBeside(QCursor::pos());
    // The text parses because the edit displays it in this same format; another display format
    // would give the calendar an invalid time.
    calendar->setDateTime(QDateTime::fromString(edit->text(), editFormat()));
    // A calendar that is already open is only moved and given the new time.
    if (calendar->isHidden())
        calendar->show();
}

void SearchFormLook::showTree(const Trees &t, bool organisation)
{
    t.orgTree->setVisible(organisation);
    t.viewTree->setVisible(!organisation);
    t.orgTitle->setExpanded(organisation);
    t.viewTitle->setExpanded(!organisation);
    // Both sections must have a layout. The hidden tree's section drops its margins to zero, so no
    // empty 5-pixel frame is left under its title.
    t.orgSection->layout()->setContentsMargins(organisation ? QMargins(5, 5, 5, 5) : QMargins());
    t.viewSection->layout()->setContentsMargins(organisation ? QMargins() : QMargins(5, 5, 5, 5));
}
