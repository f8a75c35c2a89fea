#pragma once

#include <QList>
#include <QWidget>

class CompareInfoTable;
class PageBar;
struct KORNET_FACE_RESULT;

// The list view of the face-match history: one table row per record, paged.
// It keeps pointers into the search pane's result buffer, valid until the
// pane clears the views for its next search.
class CFaceHistoryListShow : public QWidget
{
    Q_OBJECT
public:
    explicit CFaceHistoryListShow(QWidget *parent = nullptr);
    ~CFaceHistoryListShow() override;

    void setResults(int deviceId, const KORNET_FACE_RESULT *records, int count);
    void clearResults();

    CompareInfoTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_bar; }

public slots:
    void slotShowAlarmVideo(int index);

private:
    void buildPage(int first, int last);

    int m_deviceId = 0;
    QList<const KORNET_FACE_RESULT *> m_records;
    CompareInfoTable *m_table;
    PageBar *m_bar;
};
