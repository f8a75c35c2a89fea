/*
 * Wraps the window table in a layout without margins, so the table fills the widget. Calls go down
 * to the table unchanged, and the operator's choice of a window comes back up as this widget's own
 * signal.
 */
#include "PlanViewTableWidget.h"

#include "PlanViewTable.h"

#include <QVBoxLayout>

PlanViewTableWidget::PlanViewTableWidget(QWidget *parent)
    : QWidget(parent)
    , m_table(new PlanViewTable(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    connect(m_table, &PlanViewTable::selectCurIndex, this, &PlanViewTableWidget::selectCurIndex);
}

void PlanViewTableWidget::setRowCount(int count)
{
    m_table->setWindowCount(count);
}

void PlanViewTableWidget::initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds)
{
    m_table->initTable(binds);
}

void PlanViewTableWidget::filterByScreen(int vscreenId)
{
    m_table->filterByScreen(vscreenId);
}

void PlanViewTableWidget::appendBindText(int window, int deviceId, int way)
{
    m_table->appendBindText(window, deviceId, way);
}

void PlanViewTableWidget::clearBindText(int window)
{
    m_table->clearBindText(window);
}

int PlanViewTableWidget::getPlayTimes(QList<int> &out)
{
    return m_table->getPlayTimes(out);
}

// Uses the table's silent selection: a window chosen in the grid is not sent back through
// selectCurIndex, which would echo the choice.
void PlanViewTableWidget::selectRow(int window)
{
    m_table->selectWindowRow(window);
}
