/*
 * Moves a channel's sub-station ids from EventPlanManage into a table and back. The constructor
 * fills the drop-down list, setChannelKey() loads the stored link, and saveDataToManage() writes
 * the table's ids under the same key, so the key must be set before saving.
 */
#include "SlaveSelectWidget.h"

#include "EventPlanManage.h"
#include "SlaveListTable.h"
#include "SlaveManage.h"
#include "StoreText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

SlaveSelectWidget::SlaveSelectWidget(QWidget *parent)
    : TargetSelectDialog(tr("Sub-station Select"), QSize(400, 300), parent)
    , m_table(new SlaveListTable(this))
{
    m_list->setFixedSize(170, 22);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Sub-station:"), this));
    top->addWidget(m_list);
    top->addWidget(m_add);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(90, 80, 90, 20);
    bottom->setSpacing(18);
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(35, 45, 35, 30);
    layout->addLayout(top);
    layout->addWidget(m_table);
    layout->addLayout(bottom);

    connect(m_add, &QPushButton::clicked, this, &SlaveSelectWidget::addSlave);
    connect(m_save, &QPushButton::clicked, this, &SlaveSelectWidget::saveDataToManage);

    QList<SlaveDBInfo> slaves;
    SlaveManage::instance()->getSlaveList(slaves);
    // The id travels as item data; addSlave() reads it back from the current entry.
    for (const SlaveDBInfo &slave : qAsConst(slaves))
        m_list->addItem(storeText(slave.Name), slave.ID);
}

void SlaveSelectWidget::setChannelKey(int key)
{
    m_key = key;
    EPLinkSlaveDBInfo link;
    // A channel without a link yet keeps its key and starts with an empty table.
    if (!EventPlanManage::instance()->editSlaveLink(key, link))
        return;
    for (int id : link.SlaveId) {
        SlaveDBInfo slave;
        // Zero marks an unused slot, and an id whose lookup fails is left out, so neither reaches
        // the table nor the next save.
        if (id != 0 && SlaveManage::instance()->getSlaveInfo(id, slave))
            m_table->addSlave(storeText(slave.Name), slave.ID);
    }
}

void SlaveSelectWidget::addSlave()
{
    if (m_list->count() == 0)
        return;
    m_table->addSlave(m_list->currentText(), m_list->currentData().toInt());
}

void SlaveSelectWidget::saveDataToManage()
{
    QList<int> ids;
    m_table->slaveIds(ids);
    // Passes the complete list, including an empty one when the table has no rows.
    EventPlanManage::instance()->setEditSlaveLink(m_key, ids);
    close();
}
