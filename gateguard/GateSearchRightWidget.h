#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <memory>

class PageBar;
class QueryTable;
class QVBoxLayout;
struct KPX_SEARCH;
struct KpxRecordInfo;

// The result pane of the pass-record query: the records of the last search
// that fall in its time range, a page at a time.
class GateSearchRightWidget : public QWidget
{
    Q_OBJECT
public:
    // The most records one search takes from a terminal.
    static constexpr int kRecordCapacity = 5000;

    explicit GateSearchRightWidget(QWidget *parent = nullptr);
    ~GateSearchRightWidget() override;

    QueryTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_bar; }
    int currentPage() const;
    int keptCount() const { return m_kept.size(); }

public slots:
    void slotSetAlarmInfo(int nDev, KPX_SEARCH *pCond, QDateTime begin, QDateTime end);
    void slotResetWidget();
    void slotDeviceChange(int nDev, int nMode);

private:
    void showPage(int page, bool force);

    QVBoxLayout *m_layout;
    QueryTable *m_table;
    PageBar *m_bar;
    int m_deviceId = 0;
    // Allocated at the first search and kept; m_kept points into it.
    std::unique_ptr<KpxRecordInfo[]> m_records;
    QList<const KpxRecordInfo *> m_kept;
};
