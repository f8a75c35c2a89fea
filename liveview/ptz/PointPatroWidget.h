#pragma once

#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QWidget>

#include <memory>

class CruiseRouteTable;
class CruiseTimer;
class ModifyCruisePoint;
class QComboBox;
class QPushButton;

// Cruise routes run by the client: ten paths per channel, each a list of
// presets with dwell times. A cruising channel's timer sends a go-to for one
// point after another, each after the dwell time of the point before, until
// the operator stops it or the channel's live video is closed (203).
class PointPatroWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPathCount = 10;
    // The first point is visited this long after the start.
    static constexpr int kFirstVisitMs = 1000;
    // Dwell times a point can have, in seconds; a stored one outside is
    // brought inside when a cruise reads it.
    static constexpr int kMinDwellSeconds = 5;
    static constexpr int kMaxDwellSeconds = 99;

    explicit PointPatroWidget(QWidget *parent = nullptr);
    ~PointPatroWidget() override;

    void setChannel(int deviceId, int way, int channelKey);
    void setControlsEnabled(bool enabled);
    // path gets the path on show; true when it cruises on the table's channel.
    bool isCurrentPathCruising(int *path) const;
    void removePresetFromRoutes(int presetNumber);
    void setRoutePresetList(const QList<PresetPointDBInfo> &presets);

    int channelKey() const { return m_channelKey; }
    // 1 while that path of that channel cruises; reading creates no mark.
    int runningMark(int channelKey, int path) const;
    // The path that cruises on the channel, 0 when none.
    int runningPath(int channelKey) const { return m_runningPath.value(channelKey); }
    // The channel's timer, null before its first cruise.
    CruiseTimer *cruiseTimer(int channelKey) const { return m_timers.value(channelKey); }
    QComboBox *pathSelector() const { return m_pathSelector; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *modifyButton() const { return m_modifyButton; }
    CruiseRouteTable *routeTable() const { return m_table; }
    ModifyCruisePoint *modifyDialog() const { return m_modifyDialog.get(); }

public slots:
    void reciveDeviceNoticeSlot(void *p);
    void indexChangedSlot(int index);
    void timerSlot(int channelKey);
    void startPatroClickedSlot();
    void setCurPrepointBindIdSlot(int key);
    void modifyPatroTimeSlot();
    void savemodifyPatroTimeSlot();

private:
    int selectedPath() const;
    void refreshLook();
    void showStartLook(bool start);
    // The points of path on the followed channel, as the start reads them.
    QList<PRESETPOINTBIND> routePoints(int path, bool preferChannelKey) const;
    void stopCruise(int channelKey, int path);
    static void showCruising(int path);
    static void showBlankPath(const QString &text);

    QComboBox *m_pathSelector;
    QPushButton *m_startButton;
    QPushButton *m_modifyButton;
    CruiseRouteTable *m_table;
    std::unique_ptr<ModifyCruisePoint> m_modifyDialog;
    int m_devId = 0;
    int m_way = 0;
    int m_channelKey = 0;
    QMap<int, QMap<int, int>> m_running;
    QMap<int, int> m_runningPath;
    QMap<int, CruiseTimer *> m_timers;
    QMap<int, QList<PRESETPOINTBIND>> m_cruiseLists;
    QMutex m_cruiseMutex;
};
