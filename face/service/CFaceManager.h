#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTimer;
struct KORNET_FACE_IMAGE;
struct KORNET_FACE_RESULT;

// One alarm picture to fetch from a face-match box.
struct FacePicRequest
{
    int nDevId = 0;
    char szPicIndex[128] = {};
};

// Mirrors the pictures of face-match boxes into the local store under
// "system/storepath": the snapshots of match records ("alarmpic/Download")
// and the registered faces of library persons ("Facelib"). Tells where a
// record's picture lies and fetches what is missing: library faces at once,
// snapshots one at a time through command 811. Path parts that come from the
// box are made safe, and every path stays under the store root. GUI thread.
class CFaceManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIdleIntervalMs = 1000;
    static constexpr int kWaitIntervalMs = 200;
    static constexpr int kSentIntervalMs = 10;
    static constexpr qint64 kAnswerWaitMs = 10000;
    // The module takes local paths of at most this many bytes and a NUL.
    static constexpr int kMaxPathBytes = 259;

    static CFaceManager *instance();
    static void release();

    // True with the path when the snapshot is on disk; otherwise false, the
    // path untouched, and for a known device the download is queued.
    bool getAlarmPicture(int devId, const KORNET_FACE_RESULT *result, QString *path);
    // The local file of a registered face; with pathOnly the path alone.
    // Without pathOnly a missing file is fetched from the box first; false
    // (and an empty path) when that fails.
    bool getFaceLibPicture(int devId, const KORNET_FACE_IMAGE *face, QString *path, bool pathOnly);
    // 0 drops the queue (an answer in flight stays awaited); 1 takes the
    // request in flight as answered.
    void resetDownload(int what);

    QString storeRoot() const { return m_root; }
    // Empty when the path would not stay under the store root.
    QString alarmPicturePath(const QString &serial, const KORNET_FACE_RESULT &result) const;
    QString faceLibPicturePath(int devId, const KORNET_FACE_IMAGE &face) const;

    int queuedRequests() const { return m_queue.size(); }
    bool isWaiting() const { return m_inFlight; }
    int timerInterval() const;

public slots:
    void slotOnDownloadTimer();

private:
    CFaceManager();
    ~CFaceManager() override;

    QString m_root;
    QList<FacePicRequest *> m_queue;
    bool m_inFlight = false;
    qint64 m_sentAtMs = 0;
    QTimer *m_timer;
};
