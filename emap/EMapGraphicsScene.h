#pragma once

#include "MapDBInfo.h"
#include "MapDevDBInfo.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTimer>

class wqHotZoneItem;
class wqMoveItem;

// The scene of the map view: the map picture (added by the view), its device
// icons and its hot zones. In edit mode it takes channels dropped from the
// device tree and lets the operator move items; otherwise items only answer
// double-clicks.
class EMapGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit EMapGraphicsScene(QObject *parent = nullptr);
    ~EMapGraphicsScene() override;

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Dropped channels are placed on this map.
    void setCurrentMap(const MapDBInfo &map);
    const MapDBInfo &currentMap() const { return m_currentMap; }

    // Shows a stored row; the store is not touched.
    wqMoveItem *addDevice(MapDevDBInfo &row);
    // A zone stored at (0, 0) is placed at (300, 200), and stored there.
    wqHotZoneItem *addHotZone(MapDBInfo &row);
    // Stores a channel on the current map and shows it; false (with the
    // operator told) when it is on the map already or the store refuses it.
    bool placeChannel(int devId, int chanId, const QPointF &scenePos);

    // Removes and deletes the map picture items of that map.
    void removeMapItems(int mapId);
    // Empties the scene; without deleteNow the items are deleted by the next
    // clearing that deletes.
    void clearItems(bool deleteNow);
    // Takes one item out of the scene and deletes it.
    void deleteItem(QGraphicsItem *item);

    // The icon of that channel on the shown map, or null.
    wqMoveItem *findDevice(int devId, int chanId);

    // Flashing icons change colour together on the scene's one timer, which
    // runs only while an icon flashes and turns the flash phase: a map of a
    // thousand alarmed cameras wakes the window twice a second, not a
    // thousand times, and only the names in view are painted again.
    void setFlashing(wqMoveItem *icon, bool flashing);
    bool flashPhase() const { return m_flashPhase; }
    bool isFlashTimerActive() const { return m_flashTimer.isActive(); }

signals:
    void showSelectedMap(int mapid);
    void previewChanVideo(int devId, int chanId);
    void refreshScene();
    void signalHotMapToDB(MapDBInfo info);
    void signalDeviceToDB(MapDevDBInfo info);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void releaseGrabber();
    void flashTick();
    static QPair<int, int> deviceKey(int devId, int chanId) { return qMakePair(devId, chanId); }

    QList<QGraphicsItem *> m_retiredItems;
    // The device icons of the shown map by device and channel; an alarm finds
    // its camera here instead of searching every item.
    QHash<QPair<int, int>, QPointer<wqMoveItem>> m_devices;
    QTimer m_flashTimer;
    bool m_flashPhase = false;
    QSet<wqMoveItem *> m_flashing;
    MapDBInfo m_currentMap;
    QGraphicsItem *m_heldItem = nullptr;
    bool m_editable = false;
};
