#pragma once

#include "ChannelDBInfo.h"

#include <QWidget>

class LinkageSetTable;

// The channels the edited event plan opens as live video, each optionally
// recorded. It keeps its device tree in step through signalAddDelete.
class LinkageSetTableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LinkageSetTableWidget(QWidget *parent = nullptr);

    // Every "Enable Record" starts unchecked.
    void setChannels(const QList<ChannelDBInfo> &channels);
    int saveToEditPlan();
    void loadFromEditPlan();
    LinkageSetTable *table() const { return m_table; }

signals:
    void signalAddDelete(int key, int state);

private slots:
    void deleteRowSlot(int key);

private:
    void fillRow(int row, const ChannelDBInfo &channel, int key, bool record);

    LinkageSetTable *m_table;
};
