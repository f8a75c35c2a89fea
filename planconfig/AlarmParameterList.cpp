/*
 * Keeps the editable rows of one subscription, each pairing an alarm type with a weekly schedule.
 * Rows are loaded with setParameters, added and removed through the rows' own signals, and read
 * back with parameters. Every change of the row list ends in renumber, and once rows are loaded at
 * least one of them stays.
 */
#include "AlarmParameterList.h"

#include "SingleParameter.h"
#include "WeekSchedule.h"

#include <QComboBox>
#include <QVBoxLayout>

AlarmParameterList::AlarmParameterList(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    setMinimumSize(570, 380);
    resize(570, kBaseHeight);
}

SingleParameter *AlarmParameterList::newRow()
{
    auto *row = new SingleParameter(this);
    if (m_nodeType == 2)
        row->setAlarmInputMode();
    // The stretch from the constructor stays the last layout item, so inserting at count() - 1
    // puts the row below the earlier rows and above the stretch.
    m_layout->insertWidget(m_layout->count() - 1, row);
    m_rows << row;
    row->setRowId(m_nextRowId++);
    connect(row, &SingleParameter::signalDelete, this, &AlarmParameterList::removeRow);
    connect(row, &SingleParameter::signalAdd, this, &AlarmParameterList::addRow);
    return row;
}

void AlarmParameterList::setParameters(const AlarmSubscribeDBInfo &subscription, int nodeType)
{
    // Stored before any row is made, because newRow reads it to choose the alarm input mode.
    m_nodeType = nodeType;
    if (subscription.parameters.isEmpty()) {
        SingleParameter *row = newRow();
        if (nodeType != 2)
            row->categoryBox()->setCurrentIndex(0);
        row->setSchedule(QByteArray(WeekSchedule::kBytes, char(WeekSchedule::kArmed)));
    } else {
        for (const AlarmParameterDBInfo &parameter : subscription.parameters) {
            SingleParameter *row = newRow();
            row->setAlarmType(parameter.alarmType);
            row->setSchedule(parameter.schedule);
            // Twelve rows need 480 pixels and fit the initial 500; the thirteenth raises the
            // height to 520.
            if (m_rows.size() * kRowHeight >= height())
                resize(width(), m_rows.size() * kRowHeight);
        }
    }
    renumber();
}

void AlarmParameterList::addRow()
{
    SingleParameter *row = newRow();
    if (m_nodeType != 2)
        row->categoryBox()->setCurrentIndex(0);
    row->setSchedule(QByteArray(WeekSchedule::kBytes, char(WeekSchedule::kArmed)));
    if (m_rows.size() * kRowHeight >= kBaseHeight)
        resize(width(), m_rows.size() * kRowHeight);
    renumber();
}

void AlarmParameterList::removeRow(int rowId)
{
    // The size test in the condition keeps the last remaining row from being deleted.
    for (int i = 0; i < m_rows.size() && m_rows.size() > 1; ++i) {
        SingleParameter *row = m_rows[i];
        if (row->rowId() != rowId)
            continue;
        m_layout->removeWidget(row);
        row->hide();
        // The row is the sender of the signal being handled, so it is destroyed later, from the
        // event loop.
        row->deleteLater();
        m_rows.removeAt(i);
        break;
    }
    if (m_rows.size() * kRowHeight <= kBaseHeight)
        resize(width(), kBaseHeight);
    renumber();
}

QList<AlarmParameterDBInfo> AlarmParameterList::parameters() const
{
    QList<AlarmParameterDBInfo> out;
    for (const SingleParameter *row : m_rows) {
        AlarmParameterDBInfo parameter;
        parameter.alarmType = row->alarmType();
        parameter.schedule = row->schedule();
        out << parameter;
    }
    return out;
}

void AlarmParameterList::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setNumber(i + 1);
        m_rows[i]->setAddVisible(i == m_rows.size() - 1);
    }
}
