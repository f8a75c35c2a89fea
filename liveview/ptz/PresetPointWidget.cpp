/*
 * Keeps the preset list of the followed channel and lets the operator go to, add or delete a
 * preset. Each combo box entry carries its preset number as item data, and that number ties
 * together the list, CCommon, the store and the camera command. Adding and deleting must therefore
 * reach all the places that hold the preset. The cruise box is optional; when set, it can block a
 * deletion and is told of a finished one.
 */
#include "PresetPointWidget.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "LogDBInfo.h"
#include "PointPatroWidget.h"
#include "PresetPointDatabase.h"
#include "PtzStyles.h"
#include "PtzCapability.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum PresetCommand { GoTo = 21, Set = 22 };

void showMessage(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

} // namespace

PresetPointWidget::PresetPointWidget(QWidget *parent)
    : QWidget(parent)
    , m_list(new QComboBox(this))
    , m_deleteButton(new QPushButton(this))
    , m_goToButton(new QPushButton(tr("position to"), this))
    , m_setButton(new QPushButton(tr("setting"), this))
{
    m_list->setEditable(true);
    m_list->setFixedSize(130, 23);
    m_deleteButton->setFixedSize(30, 23);
    m_deleteButton->setToolTip(tr("delete"));
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;background-position:center;"
        "background-repeat:no-repeat;background-image:url(:/resourceManage/delete);}"
        "QPushButton:hover{background-image:url(:/resourceManage/delete_hover);}"));
    m_goToButton->setToolTip(tr("pos to preset point"));
    // Light text: the buttons lie on the PTZ panel's dark body.
    const QString framed = QLatin1String(kPtzFramedButtonStyle) + QStringLiteral("QPushButton{color:#e6e6e6;}");
    m_goToButton->setStyleSheet(framed);
    TextWidth::fixSize(m_goToButton, 80, 23);
    m_setButton->setFixedSize(80, 23);
    m_setButton->setToolTip(tr("add preset point"));
    m_setButton->setStyleSheet(framed);

    auto *listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(m_list);
    listRow->addWidget(m_deleteButton);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_goToButton);
    buttonRow->addWidget(m_setButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listRow);
    layout->addLayout(buttonRow);

    connect(m_deleteButton, &QPushButton::clicked, this, &PresetPointWidget::onSlotDeletePresetpointFunc);
    connect(m_goToButton, &QPushButton::clicked, this, &PresetPointWidget::onSlotPositiontoPresetpointFunc);
    connect(m_setButton, &QPushButton::clicked, this, &PresetPointWidget::onSlotSettingPresetpointFunc);
}

void PresetPointWidget::setChannel(int deviceId, int way)
{
    m_devId = deviceId;
    m_way = way;
    // The old entries go first, so no number of the previous channel can be picked for the new
    // one.
    m_list->clear();
    QList<PresetPointDBInfo> presets;
    CCommon::instance()->GetPresetPoints(presets, deviceId, way);
    for (const PresetPointDBInfo &preset : qAsConst(presets))
        m_list->addItem(preset.name, preset.presetPointId);
}

void PresetPointWidget::onSlotPositiontoPresetpointFunc()
{
    const QString name = m_list->currentText();
    if (name.isEmpty()) {
        showMessage(tr("The prepoint is empty!"));
        return;
    }
    if (!ptzChannelPlays(m_devId, m_way))
        return;
    CCommon *common = CCommon::instance();
    // The number belongs to the selected entry, and typing alone does not change it. After editing
    // "Gate" to "Gat" it is still the number of "Gate", hence the check of name and number
    // together below.
    const int number = m_list->currentData().toInt();
    PresetPointDBInfo preset;
    common->GetPresetPoint(&preset, number);
    // An entry whose text was edited no longer names its preset.
    if (!common->HasPresetPoint(name, number))
        return;
    // Device, channel and name come from the fetched preset, not from the edit field.
    common->PtzPreset(preset.myDevice, preset.waynum, GoTo, preset.name, preset.presetPointId);
}

void PresetPointWidget::onSlotSettingPresetpointFunc()
{
    const QString name = m_list->currentText();
    if (name.isEmpty()) {
        showMessage(tr("The prepoint is empty!"));
        return;
    }
    // The comparison covers this channel's list and minds case, so "Gate" and "gate" can exist
    // side by side.
    if (m_list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        showMessage(tr("The prepoint name is repeat, please input again!"));
        return;
    }
    // Without a followed camera the preset would belong to no channel.
    if (m_devId < 1 || m_way < 1) {
        showMessage(tr("no ptz selected!"));
        return;
    }
    CCommon *common = CCommon::instance();
    PresetPointDBInfo preset;
    // The new number is one above the highest CCommon reports: after 17 comes 18.
    preset.presetPointId = common->GetMaxPresetPointId() + 1;
    preset.name = name;
    preset.myDevice = m_devId;
    preset.waynum = m_way;

    m_list->addItem(name, preset.presetPointId);
    // Makes the new entry current, so that a go-to or delete right afterwards reads its number
    // from currentData().
    m_list->setCurrentIndex(m_list->count() - 1);
    common->AddPresetPoint(preset);
    {
        PresetPointDatabase store;
        store.openDatabase();
        store.addPresetPoint(preset);
        store.closeDatabase();
    }
    // The camera gets the same number that was stored, so a later go-to finds the position saved
    // here.
    common->PtzPreset(m_devId, m_way, Set, name, preset.presetPointId);
    logPresetAdded(name);
}

void PresetPointWidget::logPresetAdded(const QString &name)
{
    // The user name goes into the row twice, as its own field and inside the text.
    const QString user = CCommon::instance()->GetUserName();
    LogDBInfo row;
    row.type = SqlLogDatabase::LogPtzControl;
    // The time is written as local time with a 24-hour clock, for instance 15:04:05.
    setStoreText(row.alarmtime, QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs())
                                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setStoreText(row.user, user);
    // Both values are put in by one arg() call, so a "%2" within the user name stays as it is.
    setStoreText(row.log, tr("user %1 add new preSet point(%2)!").arg(user, name));
    SqlLogDatabase::instance()->insertLog(row);
}

void PresetPointWidget::onSlotDeletePresetpointFunc()
{
    if (m_list->currentText().isEmpty()) {
        showMessage(tr("The prepoint can't be empty, please input again!"));
        return;
    }
    int path = 0;
    // Asks only about the path on show in the cruise box; path is filled by the call and used for
    // the message.
    if (m_cruiseBox && m_cruiseBox->isCurrentPathCruising(&path)) {
        showMessage(tr("The path") + QString::number(path) + QLatin1Char(' ') + tr("is cruising!"));
        return;
    }
    PresetPointDatabase store;
    store.openDatabase();
    const int number = m_list->currentData().toInt();
    // A preset that a cruise path still uses is kept, since the path would otherwise point to a
    // missing one. The store is closed by hand on this early way out too.
    if (store.getPresetPointBinds(number)) {
        showMessage(tr("The preset point has been used and can not be deleted."));
        store.closeDatabase();
        return;
    }
    // The entry is looked up by number rather than by text; findData gives -1 when there is none.
    const int index = m_list->findData(number);
    if (index >= 0)
        m_list->removeItem(index);
    // The preset leaves CCommon as well as the store, because setChannel() fills the list from
    // CCommon and would otherwise bring it back.
    CCommon::instance()->RemovePresetPoint(number);
    store.deletePresetPoint(number);
    store.deletePresetPointBindsByPoint(number);
    store.closeDatabase();
    // Comes last, when the store no longer holds the preset or its bindings.
    if (m_cruiseBox)
        m_cruiseBox->removePresetFromRoutes(number);
}
