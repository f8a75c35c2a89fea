#pragma once

#include "EventDBInfo.h"
#include "SearchEventInfo.h"

#include <QList>
#include <QMutex>

#include "PagedListWidget.h"

class DealwithTabWidget;
class EventGradeWidget;
class ListTable;
class PageBar;
class ToggleButton;

// The event list of the event processing window: stored events fifty to a
// page, marked events pinned first, then favourites, then the rest. The
// marked view lists only the marked events; a search lists all three groups
// of the condition. Pages are read from the store among the events up to the
// newest id seen when the view was built, so later alarms do not shift them.
class LeftEventListWidget : public PagedListWidget
{
    Q_OBJECT
public:
    explicit LeftEventListWidget(QWidget *parent = nullptr);
    ~LeftEventListWidget() override;

    // The marked view, unless a search is shown.
    void reloadEventList();
    void resetList();
    // Selects the event's row (adding one when the page lacks it); with
    // showPop also opens the handling dialog for it.
    void gotoHandleEvent(const EventDBInfo &info, bool showPop);

    // The handling dialog of a row, made the first time a row is opened.
    DealwithTabWidget *dealDialog();
    bool dealDialogMade() const { return m_dialog != nullptr; }
    EventGradeWidget *badgeAt(int row) const;
    ToggleButton *starAt(int row) const;
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    double total() const { return m_total; }
    bool isSearchView() const { return m_viewFlag == 1; }
    const SearchEventInfo &condition() const { return m_condition; }

    void exportPage(const QString &path) override;
    void exportAll(const QString &path) override;

public slots:
    void onClickedChangePage();
    void onDoubleClickedTableItem(int row, int column);
    void onClickedSearchLog(SearchEventInfo &condition);
    void onClickedJumpToPage();
    void onClickedFavorateItem(int id, bool checked);
    void TopFixedMarkedAlarm();
    void onSlotEventChanged(EventDBInfo info);
    // A deleted device's rows follow the delete: with its data they leave
    // the list, read again at the page it showed; without, they name the
    // channel as it now is.
    void onSlotDeviceDeleted(int deviceId, bool dataDeleted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Group { Marked, Favorite, Normal };

    // The columns' shares of the list's width, none narrower than its
    // header or the texts and badges of its rows in view.
    void fitColumns();
    void onPageTyped(int page);
    void jumpTo(int target);
    void changePage(int page);
    void clearGroups();
    void clearTable();
    void refreshLabel();
    EventDBInfo markedFilter() const;
    EventDBInfo conditionFilter(int favorate, int marked) const;
    EventDBInfo groupFilter(Group group) const;
    void countGroup(const EventDBInfo &filter, int &count);
    void loadGroup(Group group);
    void loadPage();
    void insertEventRow(int row, const EventDBInfo &info, int marked);
    int rowOfId(int id) const;
    void renumberRows();
    void updateRow(int row, const EventDBInfo &info);
    void setStar(int row, bool favourite);
    void openDialogForRow(int row);

    QList<EventDBInfo *> m_groups[3];
    QMutex m_mutex;
    double m_total = 0;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_idBound = 0;
    int m_counts[3] = {0, 0, 0};
    SearchEventInfo m_condition;
    int m_viewFlag = 0;
    DealwithTabWidget *m_dialog = nullptr;
};
