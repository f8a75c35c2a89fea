#pragma once

#include "NvdDataItem.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

// Keeps, per network video decoder, the latest answers of its node, monitor
// and virtual-screen queries, asks for them again when a TV-wall master logs
// in or changes, and announces each stored answer.
class NvdDataManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNodeInfoSize = 21252;

    static NvdDataManager *instance();
    // The manager when it exists, without creating it.
    static NvdDataManager *existing();
    static void release();

    // Clears and re-queries one decoder (id >= 1) or every decoder device.
    void requestDecoderInfo(int decoderId);
    // Frees the stored answers of one decoder, or of all when decoderId <= 0.
    void clearDecoderInfo(int decoderId);
    // Appends deep copies (owned by the caller) of one decoder's items, or of
    // every decoder's when decoderId <= 0.
    void getMonitorInfo(QList<NvdDataItem *> &out, int decoderId);
    void getVirtualInfo(QList<NvdDataItem *> &out, int decoderId);
    void getNodeInfo(QList<NvdDataItem *> &out, int decoderId);
    // Whether the decoder was asked for its monitor information and has not
    // answered yet: its outputs are unknown then, not missing. GUI thread only.
    bool isAskingMonitorInfo(int decoderId) const;
    // The stored item itself; valid until the next answer or clear of that
    // decoder (both happen on the GUI thread only).
    NvdDataItem *findVirtualInfo(const QString &decoderId);

signals:
    void signalRefreshNodeInfo();
    void signalRefreshMonitorInfo();
    void signalRefreshVirtualInfo();

public slots:
    void onSlotDeviceChanged(int id, int state);
    void onSlotReceiveNoticeFunc(void *notice);

private:
    NvdDataManager();
    ~NvdDataManager() override;

    struct Store
    {
        QList<NvdDataItem *> items;
        QMutex mutex;
    };

    void queryDecoder(int decoderId);
    void refreshByModel(int decoderId);
    static void clearStore(Store &store, int decoderId);
    static void copyStore(Store &store, QList<NvdDataItem *> &out, int decoderId);
    void storeAnswer(Store &store, int decoderId, const char *block, int size);

    Store m_nodes;
    Store m_monitors;
    Store m_virtuals;
    // Decoders whose monitor information was asked for and not answered.
    QSet<int> m_monitorsAsked;
};
