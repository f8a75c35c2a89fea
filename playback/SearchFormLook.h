#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class ContentTitleWidget;
class HCalendarWidget;
class PushButton;
class QDateTimeEdit;
class QObject;
class QPushButton;
class QSplitter;
class QWidget;

// What the device and the local search panels of the playback page share:
// their look, their time edits and calendar, and the switch between the
// organisation tree and the view list.
class SearchFormLook
{
public:
    // Display format of the time edits.
    static const QString &editFormat();

    static void applyPanelStyle(QWidget *panel);
    // A vertical splitter of the panes whose handles cannot move.
    static QSplitter *fixedSplitter(QWidget *panel, const QList<QWidget *> &panes);
    // The last time the search's 32-bit time fields hold (2038-01-19
    // 03:14:07 UTC, shown in local time); the edits go no further.
    static QDateTime lastSearchableTime();
    static QDateTimeEdit *timeEdit(QWidget *parent);
    static PushButton *calendarButton(QWidget *parent);
    static PushButton *pictureButton(QWidget *parent, const QString &picture, const QString &text);
    static void styleSearchButton(QPushButton *button);

    // Today (by the core's clock) from 00:00:00 to 23:59:59.
    static void resetToToday(QDateTimeEdit *begin, QDateTimeEdit *end);
    static void resetBegin(QDateTimeEdit *begin);
    static void resetEnd(QDateTimeEdit *end);
    // A text that is no "yyyy-MM-dd hh:mm:ss" time puts the edit that sent
    // it (begin or end) back to today's start or end.
    static void resetIfInvalid(const QObject *from, QDateTimeEdit *begin, QDateTimeEdit *end,
                               const QString &text);
    // Shows the calendar beside the pointer with the edit's time.
    static void popCalendar(HCalendarWidget *calendar, const QDateTimeEdit *edit);

    struct Trees
    {
        QWidget *orgTree;
        QWidget *viewTree;
        ContentTitleWidget *orgTitle;
        ContentTitleWidget *viewTitle;
        QWidget *orgSection;
        QWidget *viewSection;
    };
    // The organisation tree or the view list, the other hidden.
    static void showTree(const Trees &trees, bool organisation);
};
