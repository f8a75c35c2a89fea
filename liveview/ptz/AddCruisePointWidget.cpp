/*
 * Collects a preset, a dwell time and a speed and stores them as one point of a cruise path. The
 * channel and the path name come from outside and must be set before saving: the channel decides
 * which presets are offered, and together with the name it finds the route the point belongs to. A
 * successful save emits the stored point, puts the boxes back to their defaults and hides the
 * dialog.
 */
#include "AddCruisePointWidget.h"

#include "CruisePathDBInfo.h"
#include "FramelessDrag.h"
#include "PresetPointDatabase.h"
#include "PtzStyles.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Both defaults have to lie inside the ranges set in the constructor, 5 to 99 and 1 to 99, because
// a spin box clamps what it is given.
constexpr int kDefaultDwell = 5;
constexpr int kDefaultSpeed = 30;

QHBoxLayout *fieldRow(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    TextWidth::fixSize(label, 110, 20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedSize(100, 20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(field);
    return row;
}

} // namespace

AddCruisePointWidget::AddCruisePointWidget(QWidget *parent)
    : QWidget(parent)
    , m_presets(new QComboBox(this))
    , m_time(new QSpinBox(this))
    , m_speed(new QSpinBox(this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setFixedSize(280, 200);
    m_time->setRange(5, 99);
    m_speed->setRange(1, 99);
    resetBoxes();
    for (QPushButton *button : {m_save, m_cancel}) {
        button->setStyleSheet(QLatin1String(kPtzFramedButtonStyle));
        TextWidth::fixSize(button, 60, 20);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 5, 0);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 10, 5);
    layout->addLayout(fieldRow(tr("Preset Point:"), m_presets, this));
    layout->addLayout(fieldRow(tr("Cruise Time(S):"), m_time, this));
    layout->addLayout(fieldRow(tr("Cruise Speed:"), m_speed, this));
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &AddCruisePointWidget::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &AddCruisePointWidget::cancelSlot);
}

void AddCruisePointWidget::setChannel(int deviceId, int way, int channelKey)
{
    m_devId = deviceId;
    m_way = way;
    m_channelKey = channelKey;
}

void AddCruisePointWidget::reloadPresets()
{
    // A 0 in either value counts as no channel, and the store is not opened.
    if (m_devId == 0 || m_way == 0)
        return;
    QList<PresetPointDBInfo> presets;
    PresetPointDatabase store;
    store.openDatabase();
    store.getPresetPoints(presets, m_devId, m_way);
    store.closeDatabase();
    setPresetList(presets);
}

void AddCruisePointWidget::setPresetList(const QList<PresetPointDBInfo> &presets)
{
    m_presets->clear();
    // The preset number goes along as item data, so that saving and removing work by number and
    // not by name or list position.
    for (const PresetPointDBInfo &preset : presets)
        m_presets->addItem(preset.name, preset.presetPointId);
    resetBoxes();
}

void AddCruisePointWidget::removePreset(int presetNumber)
{
    // findData gives -1 for a number that is not listed, and the list then stays as it is.
    const int index = m_presets->findData(presetNumber);
    if (index >= 0)
        m_presets->removeItem(index);
}

void AddCruisePointWidget::resetBoxes()
{
    m_time->setValue(kDefaultDwell);
    m_speed->setValue(kDefaultSpeed);
}

void AddCruisePointWidget::saveSlot()
{
    // The text is also empty when the channel has no presets. The dialog stays open after the
    // message.
    if (m_presets->currentText().isEmpty()) {
        ZMessageBox::showMessage(tr("The presetpoint is empty!"), ZMessageBox::Ok);
        return;
    }
    PresetPointDatabase store;
    store.openDatabase();
    CruisePathDBInfo route;
    // The point needs route.pathId, so a route that is not found is stored before the point. Its
    // id is one above the highest: a maximum of 7 gives 8.
    if (!store.findCruisePath(route, m_pathName, m_devId, m_way)) {
        route.pathId = store.maxCruisePathId() + 1;
        route.name = m_pathName;
        route.myDevice = m_devId;
        route.waynum = m_way;
        route.channelId = m_channelKey;
        store.addCruisePath(route);
    }
    PRESETPOINTBIND point;
    // Two ids are kept apart here: presetPointId is the point's own new id, and myPresetPointId is
    // the number of the chosen preset. CruiseRouteTable builds its row key from both.
    point.presetPointId = store.maxPresetPointBindId() + 1;
    point.name = m_presets->currentText();
    point.myDevice = m_devId;
    point.waynum = m_way;
    point.myPath = route.pathId;
    point.myTime = m_time->value();
    point.mySpeed = m_speed->value();
    point.myPresetPointId = m_presets->currentData().toInt();
    store.addPresetPointBind(point);
    store.closeDatabase();

    // Sent after the store is closed; a directly connected receiver runs before the boxes are
    // reset and the dialog hides.
    emit addPresetPointBind(point);
    resetBoxes();
    hide();
}

void AddCruisePointWidget::cancelSlot()
{
    resetBoxes();
    hide();
}

void AddCruisePointWidget::paintEvent(QPaintEvent *)
{
    // The frameless window has no system border, so it draws one itself.
    QPainter painter(this);
    painter.setPen(QPen(QColor(5, 131, 236), 2));
    painter.drawLine(2, 1, width(), 1);
    painter.setPen(QPen(QColor(169, 172, 175), 1));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, height() - 1, width() - 1, 0);
}
