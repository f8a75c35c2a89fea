/*
 * Lets the operator collect decoders with dwell times for one channel and hands them to the edited
 * plan. The constructor fills the choice list, and setChannelKey then loads the stored link and
 * must run before a save, which files the rows under that key. Until Save, changes live only in
 * the table.
 */
#include "TvWallSelectWidget.h"

#include "CDevManager.h"
#include "EventPlanManage.h"
#include "PlanConfigLog.h"
#include "TvWallListTable.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TvWallSelectWidget::TvWallSelectWidget(QWidget *parent)
    : TargetSelectDialog(tr("TvSelect"), QSize(500, 300), parent)
    , m_time(new QLineEdit(QStringLiteral("20"), this))
    , m_table(new TvWallListTable(this))
{
    m_list->setFixedSize(140, 22);
    m_time->setFixedSize(60, 22);
    // The validator still lets unfinished input such as 3 or an empty field stand, so addTvWall
    // checks the value again.
    m_time->setValidator(new QIntValidator(kMinDwell, kMaxDwell, m_time));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Select TvWall:"), this));
    top->addWidget(m_list);
    top->addWidget(new QLabel(tr("Elapse Time:"), this));
    top->addWidget(m_time);
    top->addStretch();
    top->addWidget(m_add);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(20);
    bottom->addStretch();
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(35, 45, 35, 30);
    layout->addLayout(top);
    layout->addWidget(m_table);
    layout->addLayout(bottom);

    connect(m_add, &QPushButton::clicked, this, &TvWallSelectWidget::addTvWall);
    connect(m_save, &QPushButton::clicked, this, &TvWallSelectWidget::saveDataToManage);

    // A QMap walks its devices in ascending id.
    const QMap<int, DeviceDBInfo> devices = CDevManager::instance()->GetDeviceMap();
    for (const DeviceDBInfo &device : devices) {
        // The device id travels as item data, where addTvWall picks it up through currentData.
        if (device.devclass == 2)
            m_list->addItem(device.name, device.deviceId);
    }
}

void TvWallSelectWidget::setChannelKey(int key)
{
    m_key = key;
    EPLinkTvDBInfo link;
    // A channel without a link starts with an empty table, but its key is already kept for saving.
    if (!EventPlanManage::instance()->editTvLink(key, link))
        return;
    for (int i = 0; i < EPLinkTvDBInfo::kSlots; ++i) {
        DeviceDBInfo device;
        // Slots with id 0 and devices that are not found are skipped, so the next save passes on a
        // list without them. The stored time is not checked here: a time of 2 is listed and stops
        // the save until its row is deleted.
        if (link.TvId[i] != 0 && CDevManager::instance()->GetDevice(link.TvId[i], &device))
            m_table->addTvWall(device.name, link.Time[i], device.deviceId);
    }
}

void TvWallSelectWidget::addTvWall()
{
    if (m_list->count() == 0)
        return;
    bool number = false;
    const int seconds = m_time->text().toInt(&number, 10);
    // toInt also clears the flag for empty or overflowing text, so such input is refused along
    // with 4 or 3601.
    if (!number || seconds < kMinDwell || seconds > kMaxDwell) {
        ZMessageBox::showMessage(tr("The elapse time must be %1 to %2 seconds!").arg(kMinDwell).arg(kMaxDwell),
                                 ZMessageBox::Ok);
        return;
    }
    m_table->addTvWall(m_list->currentText(), seconds, m_list->currentData().toInt());
}

void TvWallSelectWidget::saveDataToManage()
{
    QList<int> ids;
    QList<int> seconds;
    m_table->idsAndTimes(ids, seconds);
    for (int s : qAsConst(seconds)) {
        if (s < kMinDwell || s > kMaxDwell) {
            ZMessageBox::showMessage(tr("The elapse time must be %1 to %2 seconds!").arg(kMinDwell).arg(kMaxDwell),
                                     ZMessageBox::Ok);
            return;
        }
    }
    qCDebug(lcPlanConfig) << "TvWallSelectWidget::saveDataToManage------" << ids << seconds;
    // The lists run in parallel, one entry per row, and both are empty when every row was deleted.
    EventPlanManage::instance()->setEditTvLink(m_key, ids, seconds);
    close();
}
