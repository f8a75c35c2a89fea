/*
 * Runs cruises from the client: a start copies the chosen path's points from the store into a list
 * for the channel, and that channel's timer then turns the list round, one go-to per timeout. A
 * channel cruises one path at a time, while several channels can cruise side by side and carry on
 * when the widget follows another one. The state lies in maps keyed by channel (marks, running
 * path, timers, lists), and the route table holds a running mark too, so starts and stops must
 * update them together.
 */
#include "PointPatroWidget.h"

#include "CCommon.h"
#include "ChannelKey.h"
#include "CruisePathDBInfo.h"
#include "CruiseRouteTable.h"
#include "CruiseTimer.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCode.h"
#include "ModifyCruisePoint.h"
#include "PresetPointDatabase.h"
#include "PtzLog.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPresetGoTo = 21;
constexpr int kVideoChannel = 1;

// Both places of %1 are filled with the same path, so each picture needs a partner with the suffix
// _hover: :/pointPatro/modify goes with :/pointPatro/modify_hover.
QString lookStyle(const QString &picture)
{
    return QStringLiteral("QPushButton{background:transparent;border:none;background-image:url(%1);}"
                          "QPushButton:hover,QPushButton:pressed{background-image:url(%1_hover);}")
        .arg(picture);
}

} // namespace

PointPatroWidget::PointPatroWidget(QWidget *parent)
    : QWidget(parent)
    , m_pathSelector(new QComboBox(this))
    , m_startButton(new QPushButton(this))
    , m_modifyButton(new QPushButton(this))
    , m_table(new CruiseRouteTable(this))
    , m_modifyDialog(std::make_unique<ModifyCruisePoint>())
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
    m_pathSelector->setFont(arial);
    m_pathSelector->setFixedSize(90, 20);
    // The selector is filled before its signal is connected, so adding the first entry does not
    // run indexChangedSlot.
    for (int path = 1; path <= kPathCount; ++path)
        m_pathSelector->addItem(tr("path%1").arg(path));
    m_startButton->setFixedSize(16, 16);
    showStartLook(true);
    m_modifyButton->setFixedSize(16, 16);
    m_modifyButton->setToolTip(tr("Modify"));
    m_modifyButton->setStyleSheet(lookStyle(QStringLiteral(":/pointPatro/modify")));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pathSelector);
    row->addWidget(m_startButton);
    row->addWidget(m_modifyButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_table);

    connect(m_pathSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PointPatroWidget::indexChangedSlot);
    connect(m_startButton, &QPushButton::clicked, this, &PointPatroWidget::startPatroClickedSlot);
    connect(m_table, &CruiseRouteTable::presetPointBind, this, &PointPatroWidget::setCurPrepointBindIdSlot);
    connect(m_modifyButton, &QPushButton::clicked, this, &PointPatroWidget::modifyPatroTimeSlot);
    connect(m_modifyDialog.get(), &ModifyCruisePoint::saveData, this,
            &PointPatroWidget::savemodifyPatroTimeSlot);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this,
            &PointPatroWidget::reciveDeviceNoticeSlot);
}

PointPatroWidget::~PointPatroWidget()
{
    // The timers are created without a parent and belong to this map, so they are stopped and
    // deleted here.
    for (CruiseTimer *timer : qAsConst(m_timers)) {
        timer->stop();
        delete timer;
    }
}

int PointPatroWidget::selectedPath() const
{
    // Paths count from 1 and combo box entries from 0.
    return m_pathSelector->currentIndex() + 1;
}

int PointPatroWidget::runningMark(int channelKey, int path) const
{
    return m_running.value(channelKey).value(path);
}

void PointPatroWidget::showStartLook(bool start)
{
    m_startButton->setToolTip(start ? tr("Start cruising") : tr("Stop cruising"));
    m_startButton->setStyleSheet(
        lookStyle(start ? QStringLiteral(":/pointPatro/start") : QStringLiteral(":/pointPatro/stop")));
}

void PointPatroWidget::refreshLook()
{
    // The [] access adds a mark of 0 for a path not seen before, which reads as not cruising.
    // runningMark() uses value() and leaves the maps alone.
    showStartLook(m_running[m_channelKey][selectedPath()] != 1);
}

void PointPatroWidget::setChannel(int deviceId, int way, int channelKey)
{
    m_devId = deviceId;
    m_way = way;
    m_channelKey = channelKey;
    // The table gets its path and channel before the presets are set and the rows reloaded for the
    // new channel. Cruises on the channel left behind keep running, as their state is stored under
    // its own key.
    m_table->setPathName(QString::number(selectedPath()));
    m_table->setChannel(deviceId, way, channelKey);
    refreshLook();
    QList<PresetPointDBInfo> presets;
    CCommon::instance()->GetPresetPoints(presets, deviceId, way);
    setRoutePresetList(presets);
    m_table->reloadByChannel(channelKey);
}

void PointPatroWidget::setControlsEnabled(bool enabled)
{
    m_pathSelector->setEnabled(enabled);
    m_startButton->setEnabled(enabled);
    m_modifyButton->setEnabled(enabled);
}

bool PointPatroWidget::isCurrentPathCruising(int *path) const
{
    // The answer comes from the table's path, channel and mark, not from the selector. The path is
    // filled in even when the result is false, and a null pointer is accepted.
    const int shown = m_table->pathNumber();
    if (path)
        *path = shown;
    return m_table->isRunning(m_table->channelKey(), shown);
}

void PointPatroWidget::removePresetFromRoutes(int presetNumber)
{
    m_table->delPrepointSlot(presetNumber);
}

void PointPatroWidget::setRoutePresetList(const QList<PresetPointDBInfo> &presets)
{
    m_table->setPresetList(presets);
}

QList<PRESETPOINTBIND> PointPatroWidget::routePoints(int path, bool preferChannelKey) const
{
    QList<PRESETPOINTBIND> points;
    const QString name = QString::number(path);
    PresetPointDatabase store;
    store.openDatabase();
    CruisePathDBInfo route;
    bool found = store.findCruisePath(route, name, m_devId, m_way);
    // The lookup by channel key runs even after a hit by device and way, since it stands left of
    // the ||. A miss here does not undo the earlier hit.
    if (preferChannelKey)
        found = store.findCruisePathByChannel(route, name, m_channelKey) || found;
    if (found)
        store.getCruisePointsOfPath(points, route.pathId);
    store.closeDatabase();
    return points;
}

void PointPatroWidget::indexChangedSlot(int index)
{
    const int path = index + 1;
    m_table->setPathNumber(path);
    const QList<PRESETPOINTBIND> points = routePoints(path, false);
    m_table->setPathName(QString::number(path));
    m_table->loadPoints(points);
    if (m_channelKey == 0)
        return;
    // A path seen before on this channel shows its real state; a new one gets a mark of 0 and the
    // start look. With no channel followed, the marks stay untouched.
    if (m_running.value(m_channelKey).contains(path)) {
        refreshLook();
    } else {
        m_running[m_channelKey][path] = 0;
        showStartLook(true);
    }
}

void PointPatroWidget::showCruising(int path)
{
    ZMessageBox::showMessage(tr("The path ") + QString::number(path) + tr(" is cruising!"), ZMessageBox::Ok);
}

void PointPatroWidget::showBlankPath(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, tr("Preset point blank"));
}

void PointPatroWidget::stopCruise(int channelKey, int path)
{
    // The timer is stopped but kept for the next cruise on this channel. The running path, the
    // table's mark and the own mark are cleared together, or a later start would still be refused
    // as cruising.
    if (CruiseTimer *timer = m_timers.value(channelKey))
        timer->stop();
    m_runningPath[channelKey] = 0;
    m_table->setRunning(channelKey, path, 0);
    m_running[channelKey][path] = 0;
}

void PointPatroWidget::startPatroClickedSlot()
{
    const int path = selectedPath();
    const int key = m_channelKey;
    if (key == 0) {
        refreshLook();
        return;
    }
    // The button is a toggle: a click on the cruising path stops it.
    if (m_running[key][path] == 1) {
        stopCruise(key, path);
        refreshLook();
        return;
    }
    // The chosen path is known to be idle here, so a hit is another path of the same channel. It
    // has to be stopped first, because a channel has one timer and one list.
    for (int other = 1; other <= kPathCount; ++other) {
        if (m_running.value(key).value(other) == 1) {
            showCruising(other);
            return;
        }
    }
    QList<PRESETPOINTBIND> points = routePoints(path, true);
    if (points.isEmpty()) {
        showBlankPath(tr("This path does not add any preset points!"));
        return;
    }
    // A dwell of 0 would send go-tos to the camera as fast as the timer runs.
    for (PRESETPOINTBIND &point : points) {
        // Only the copy for this cruise is changed, not the store: 0 becomes 5, 120 becomes 99 and
        // 30 stays.
        const int dwell = qBound(kMinDwellSeconds, point.myTime, kMaxDwellSeconds);
        if (dwell != point.myTime) {
            qCWarning(lcPtz) << "cruise point" << point.presetPointId << "has a stored dwell of" << point.myTime
                             << "s; cruising with" << dwell << "s";
            point.myTime = dwell;
        }
    }
    showStartLook(false);
    {
        // timerSlot() turns the same list under this mutex. The list is in place before the timer
        // starts, so the first timeout finds the new points.
        QMutexLocker lock(&m_cruiseMutex);
        m_cruiseLists[key] = points;
    }
    CruiseTimer *timer = m_timers.value(key);
    if (!timer) {
        timer = new CruiseTimer;
        timer->setChannelKey(key);
        connect(timer, &CruiseTimer::timeout, this, &PointPatroWidget::timerSlot);
        m_timers.insert(key, timer);
    }
    // Only the wait before the first point is set here; timerSlot() sets the interval again at
    // each visit.
    timer->start(kFirstVisitMs);
    m_table->setRunning(key, path, 1);
    m_runningPath[key] = path;
    m_running[key][path] = 1;
    refreshLook();
}

void PointPatroWidget::timerSlot(int channelKey)
{
    QMutexLocker lock(&m_cruiseMutex);
    QList<PRESETPOINTBIND> &points = m_cruiseLists[channelKey];
    if (points.isEmpty())
        return;
    // The first point moves to the end, so the list is an endless ring. With A (10 s) and B (5 s),
    // A is sent and the interval becomes 10000 ms, then B is sent and it becomes 5000 ms, then A
    // comes again.
    const PRESETPOINTBIND point = points.takeFirst();
    points.append(point);
    if (CruiseTimer *timer = m_timers.value(channelKey))
        timer->setInterval(point.myTime * 1000);
    CCommon::instance()->PtzPreset(point.myDevice, point.waynum, kPresetGoTo, point.name,
                                   point.myPresetPointId);
}

void PointPatroWidget::reciveDeviceNoticeSlot(void *p)
{
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(p));
    if (!notice.get() || notice->nKind != LM_REALPLAY_STOP)
        return;
    // The key has to equal the one the cruise was started under, or the timer is not found. A
    // channel that has never cruised has no timer, and its notice is ignored.
    const int key = makeChannelKey(notice->strDevId.toInt(), notice->nChannel, kVideoChannel);
    if (!m_timers.contains(key))
        return;
    stopCruise(key, m_runningPath.value(key));
    refreshLook();
}

void PointPatroWidget::modifyPatroTimeSlot()
{
    // A table with one row or none counts as a path without points.
    if (m_table->rowCount() <= 1) {
        showBlankPath(tr("This path does not add any preset points!"));
        return;
    }
    const int path = selectedPath();
    if (m_running[m_channelKey][path] == 1) {
        showCruising(path);
        return;
    }
    const int pointId = m_table->getCurBindId();
    if (pointId == 0) {
        showBlankPath(tr("Please select a Preset point first!"));
        return;
    }
    // The point is read from the store again, so the dialog opens with the saved dwell time.
    PRESETPOINTBIND point;
    PresetPointDatabase store;
    store.openDatabase();
    store.getPresetPointBind(pointId, point);
    store.closeDatabase();
    m_modifyDialog->setPoint(pointId, point.name, point.myTime);
    m_modifyDialog->setWindowModality(Qt::ApplicationModal);
    m_modifyDialog->show();
}

void PointPatroWidget::savemodifyPatroTimeSlot()
{
    // The dialog has already written the store, so only the table's row is brought up to date. A
    // cruise works on its own copy of the points and takes a new time at its next start.
    m_table->updatePointTime(m_modifyDialog->pointId(), m_modifyDialog->time());
}

void PointPatroWidget::setCurPrepointBindIdSlot(int)
{
    m_modifyButton->setEnabled(true);
}
