#pragma once

#include "MapDBInfo.h"
#include "MapDevDBInfo.h"
#include "MessageDispatcher.h"
#include "OutsidePicture.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPixmap>
#include <QVector>

class Compass;
class EMapGraphicsScene;
class OutsidePictureLoader;
class OverView;
class PushButton;
class QGraphicsPixmapItem;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;
class VideoDisplayWidget;
class wqMoveItem;

// The map view of the e-map page: shows one map with its icons and hot zones,
// zooms and pans it, edits maps through the map dialog, previews a channel on
// double-click and brings an alarm's channel into view.
class EMapGraphicsView : public QGraphicsView, public MessageDispatcher
{
    Q_OBJECT
public:
    explicit EMapGraphicsView(QWidget *parent = nullptr);
    ~EMapGraphicsView() override;

    void setViewMode(bool viewMode);
    bool isViewMode() const { return m_viewMode; }
    void setEditable(bool editable);
    bool isMapNull() const { return m_noMap; }
    void clearSelection();

    // An alarm of a placed channel (801, 804): its icon flashes. Once the
    // turn of the event loop that handed the alarms over ends, the view
    // zooms and centres on the latest alarm's icon, bringing up its map when
    // it is not shown: a flood moves the view at most once a turn, and
    // changes the map shown at most once in kMapSwitchMs (a change within
    // that waits for its end, for the latest alarm then), the cameras
    // alarmed meanwhile flashing on the map that comes up. notice is a
    // DEVICENOTICE*.
    void dispatch(void *notice) override;
    static constexpr int kMapSwitchMs = 1000;
    QTimer *mapSwitchTimer() const { return m_mapSwitchTimer; }

    const MapDBInfo &currentMap() const { return m_currentMap; }
    EMapGraphicsScene *mapScene() const { return m_scene; }
    QGraphicsPixmapItem *mapItem() const { return m_mapItem; }
    Compass *compass() const { return m_compass; }
    OverView *overView() const { return m_overView; }
    QSlider *zoomSlider() const { return m_slider; }
    PushButton *minusButton() const { return m_minus; }
    PushButton *plusButton() const { return m_plus; }
    QLabel *parentThumbnail() const { return m_thumbnail; }
    QPushButton *addMapButton() const { return m_addMapButton; }
    VideoDisplayWidget *previewWindow() const { return m_preview; }
    // The map's picture and the parent's thumbnail are decoded on a worker;
    // until the map's comes, a plain area of its size holds its place.
    OutsidePictureLoader *mapLoader() const { return m_mapLoader; }
    OutsidePictureLoader *thumbnailLoader() const { return m_thumbnailLoader; }
    // Says why the map's picture is not shown, over its placeholder; hidden
    // while it loads or is shown.
    QLabel *mapMessage() const { return m_mapMessage; }

signals:
    void signalMapIsNull(bool b = true);
    void signalEmapChanged();

public slots:
    void translateLanguage();
    void fixov();
    void onSlotResetMap();
    void slotZoom(int value);
    void onSlotAddMainMap();
    void onSlotModMap();
    void onSlotDelMap();
    void onSlotAddHotzone();
    void onSlotModHotzone();
    void onSlotDelHotzone();
    void onSlotDelDevice();
    void onSlotGotoMap();
    void onSlotShowMapDetail(int mapid);
    void onSlotPreviewChannel(int devid, int chanid);
    void onSlotUpdateDeviceInfo(MapDevDBInfo info);
    void onSlotUpdateMapInfo(MapDBInfo info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    // mapId -1 does nothing; id below 1 and parent below 0 select any.
    void loadMap(int mapId, int parentFilter, bool deleteOld);
    // Puts a placeholder of the picture at path in the scene and starts
    // reading its header and its decode on the picture workers; false when
    // no file is there. A picture the map dialog checked is shown as it is,
    // not decoded again.
    bool showMapPicture(const QString &path, const QImage &checked = QImage());
    // The placeholder takes the size the header declares.
    void sizeMapPlaceholder(const QSize &size);
    void onMapPictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    void onThumbnailLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    // What was asked of the loaders is dropped with the items it was for.
    void cancelPictures();
    void deleteMapTree(int mapId);
    void syncOverview();
    // Slider at 1 and the whole picture in view.
    void fitMap();
    // The same while the map is shown whole, once its size is known.
    void fitWholeMap();
    void setControlsVisible(bool visible);
    void setNoMap(bool noMap);
    QGraphicsPixmapItem *addMapPlaceholder(const QSize &size);
    // Zooms to the channel's icon on the shown map and centres it; false
    // when it is not there.
    bool bringIntoView(int devId, int chanId);
    // The end of a turn that brought alarms: see dispatch.
    void settleAlarms();
    // Shows a decoded map picture on the map's placeholder.
    void setMapPicture(const QPixmap &picture);
    bool mapExists(int mapId);

    MapDBInfo m_currentMap;
    bool m_noMap = true;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_bottomLayout;
    Compass *m_compass;
    QSlider *m_slider;
    PushButton *m_minus;
    PushButton *m_plus;
    OverView *m_overView;
    QLabel *m_thumbnail;
    EMapGraphicsScene *m_scene;
    QPushButton *m_addMapButton;
    // Null until the picture is decoded; m_mapSize is known from its header
    // once a worker has read it.
    QPixmap m_mapPixmap;
    QSize m_mapSize;
    // The picture of the map shown before, kept decoded: maps shown in turn
    // (a flood over cameras on two maps) are not decoded again each time.
    // Pictures are stored under names made from their content; one changed
    // on disk since (its size or time) is decoded again.
    struct KeptPicture
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0;
        QPixmap picture;
    };
    static KeptPicture stamp(const QString &path, const QPixmap &picture);
    // Whether kept holds path's picture as the file is now.
    static bool isUnchanged(const KeptPicture &kept, const QString &path);
    KeptPicture m_shown;
    KeptPicture m_kept;
    // The parent's thumbnail last decoded: a hot zone shown again (a flood
    // over cameras on it and on another map) shows it without a decode.
    KeptPicture m_thumbnailKept;
    // The channels alarmed in the turn so far, oldest first.
    struct AlarmedChannel
    {
        int devId;
        int way;
    };
    QVector<AlarmedChannel> m_turnAlarms;
    bool m_settleQueued = false;
    // The header read for the map in view; one replaced meanwhile is dropped.
    quint64 m_headerRequest = 0;
    bool m_headerLoading = false;
    QLabel *m_mapMessage;
    OutsidePictureLoader *m_mapLoader;
    OutsidePictureLoader *m_thumbnailLoader;
    // A change of the map an alarm asked for within kMapSwitchMs of the
    // last one waits for this timer, the alarmed channels kept meanwhile
    // (the latest kKeptAlarms).
    QTimer *m_mapSwitchTimer;
    QElapsedTimer m_lastMapSwitch;
    static constexpr int kKeptAlarms = 4096;
    double m_lastZoom = 0;
    VideoDisplayWidget *m_preview = nullptr;
    bool m_pressed = false;
    bool m_viewMode = true;
    QPoint m_pressGlobal;
    int m_pressHorizontal = 0;
    int m_pressVertical = 0;
    QGraphicsPixmapItem *m_mapItem = nullptr;
};
