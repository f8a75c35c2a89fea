#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>
#include <QMap>
#include <QWidget>

class PlanViewTable;

// Holds the plan-view window table under the editor's preview grid and
// forwards the editor's calls to it.
class PlanViewTableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewTableWidget(QWidget *parent = nullptr);

    PlanViewTable *table() const { return m_table; }

    void setRowCount(int count);
    void initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds);
    void filterByScreen(int vscreenId);
    void appendBindText(int window, int deviceId, int way);
    void clearBindText(int window);
    int getPlayTimes(QList<int> &out);

signals:
    void selectCurIndex(int window);

public slots:
    // The grid selected window N.
    void selectRow(int window);
    void selectWnd(int, int) {}

private:
    PlanViewTable *m_table;
};
