#pragma once

#include "DecoderRect.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class DEVICENOTICE;
class FreeOpenWidget;
class QLabel;
class TvwallWndManager;

// One virtual screen of a TV wall: the grid of its decoder's windows and the
// free windows over it, the decoder commands its windows need and the
// reactions to the decoder's answers addressed to it.
//
// For now it is bound to its decoder by setDecoderTarget; dropping channels
// and plan views, drawing free windows with the mouse, the context menu and
// the scene rebuild come with the scene page.
class VirtualScreen : public QWidget
{
    Q_OBJECT
public:
    // Codes of the delayed failure messages.
    enum PendingMessage { OpenFailed = 1, CloseFailed = 3, MoveFailed = 5, StartPlanFailed = 7 };
    static constexpr int kFetchTimeoutMs = 10000;
    static constexpr int kMessageDelayMs = 200;
    static constexpr int kResyncDelayMs = 1000;
    static constexpr int kMinFreeWindowSide = 50;

    explicit VirtualScreen(QWidget *parent = nullptr);
    ~VirtualScreen() override;

    // The decoder of the screen's decoding record, the wall's master decoder,
    // the wall, the screen's ID text and its rectangle in decoder units.
    void setDecoderTarget(int decodingDeviceId, int masterId, int tvSN, const QString &screenId,
                          const DecoderRect &area);
    // Asks a stand-alone decoder for its scene and waits for it (10 s).
    void startFetch();
    bool isFetching() const { return m_fetching; }
    QString statusText() const { return m_statusText; }
    int pendingMessage() const { return m_pendingMessage; }
    TvwallWndManager *grid() const { return m_grid; }
    QList<FreeOpenWidget *> freeWindows();
    FreeOpenWidget *currentFreeWindow() const { return m_current; }

    // Opens a free window over that pixel rectangle: the decoder is asked
    // for it and the window waits for its id. Null for a rectangle smaller
    // than 50 x 50 pixels or a screen without ID.
    FreeOpenWidget *openFreeWindow(const QRect &pixels);

signals:
    void signalSelectedMe();
    void signalUpdateBindTable();
    // The page should read the decoders' scenes again.
    void signalSyncVirtualScene();

public slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotPopMessageBoxFunc();

private slots:
    void onSlotSelectedWindow();
    void onSlotFullScreenWindow();
    void onSlotNormalScreenWindow();
    void onSlotDeleteWindow();
    void onSlotMoveWindow();
    void onSlotSyncSceneDataFunc();
    void onSlotFetchTimeout();

private:
    void setStatus(const QString &text);
    void stopFetch();
    void popLater(int code, int delayMs);
    void resyncLater();
    void connectFreeWindow(FreeOpenWidget *window);
    void removeFreeWindows(const std::function<bool(FreeOpenWidget *)> &match);
    void sendWindowControl(int windowId, const QString &master, const QString &screen);
    void sendGeometry(FreeOpenWidget *window);
    void onFreeWindowAnswer(DEVICENOTICE *notice);
    void onLayoutAnswer(DEVICENOTICE *notice);
    void onSceneAnswer(DEVICENOTICE *notice);
    int tag();

    TvwallWndManager *m_grid;
    QLabel *m_status;
    QString m_statusText;
    bool m_fetching = false;
    QTimer m_fetchTimeout;
    int m_decodingDeviceId = 0;
    int m_masterId = 0;
    int m_tvSN = 0;
    QString m_screenId;
    DecoderRect m_area{0, 0, 8191, 8191};
    int m_sequence = 0;
    QPointer<FreeOpenWidget> m_current;
    QList<FreeOpenWidget *> m_freeWindows;
    QMutex m_freeMutex;
    int m_pendingMessage = 0;
};
