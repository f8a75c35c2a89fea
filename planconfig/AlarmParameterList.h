#pragma once

#include "AlarmParameterDBInfo.h"
#include "AlarmSubscribeDBInfo.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;
class SingleParameter;

// The rows of the subscription dialog, one alarm type with its weekly times
// each; the last row offers the add button.
class AlarmParameterList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kBaseHeight = 500;

    explicit AlarmParameterList(QWidget *parent = nullptr);

    void setParameters(const AlarmSubscribeDBInfo &subscription, int nodeType);
    // Per row in display order: the chosen type's code and the row's schedule.
    QList<AlarmParameterDBInfo> parameters() const;

    QList<SingleParameter *> rows() const { return m_rows; }

public slots:
    void addRow();
    void removeRow(int rowId);

private:
    SingleParameter *newRow();
    void renumber();

    QVBoxLayout *m_layout;
    QList<SingleParameter *> m_rows;
    int m_nextRowId = 0;
    int m_nodeType = 1;
};
