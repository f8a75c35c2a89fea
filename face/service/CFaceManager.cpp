/*
 * Finds the local files of alarm and registered-face pictures and gets those that are not on disk.
 * A registered face is fetched within the call, while an alarm picture is queued and asked for
 * later by the timer, one request at a time. m_inFlight and m_sentAtMs hold the state of the
 * request under way; resetDownload(1) or a timeout frees the way for the next. Both kinds of path
 * are built below m_root, and an empty path means that the name was refused.
 */
#include "CFaceManager.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CoreClock.h"
#include "DeviceDBInfo.h"
#include "FaceLog.h"
#include "FaceText.h"
#include "GlobalDataCenter.h"
#include "KORNET_FACE_RESULT.h"
#include "OutsidePicture.h"
#include "SafeStorePath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstring>

namespace {

CFaceManager *g_manager = nullptr;

} // namespace

CFaceManager *CFaceManager::instance()
{
    // A call after release() makes a new manager with an empty queue.
    if (!g_manager)
        g_manager = new CFaceManager;
    return g_manager;
}

void CFaceManager::release()
{
    delete g_manager;
    g_manager = nullptr;
}

CFaceManager::CFaceManager()
    : m_timer(new QTimer(this))
{
    GlobalDataCenter::instance()->getStorePath(m_root);
    if (m_root.isEmpty())
        m_root = QDir::currentPath();
    // Made absolute once, so that a later change of the working directory does not move the store.
    m_root = QDir(m_root).absolutePath();
    connect(m_timer, &QTimer::timeout, this, &CFaceManager::slotOnDownloadTimer);
    m_timer->start(kIdleIntervalMs);
}

CFaceManager::~CFaceManager()
{
    m_timer->stop();
    qDeleteAll(m_queue);
}

int CFaceManager::timerInterval() const
{
    return m_timer->interval();
}

QString CFaceManager::alarmPicturePath(const QString &serial, const KORNET_FACE_RESULT &result) const
{
    // The name may fill its field without a closing zero, so the length is bounded by the field's
    // size.
    const QString picName = QString::fromLocal8Bit(result.szPicName, int(qstrnlen(result.szPicName, sizeof result.szPicName)));
    return SafeStorePath::join(m_root, {QStringLiteral("alarmpic"), QStringLiteral("Download"),
                                        SafeStorePath::component(serial),
                                        QStringLiteral("Chn%1").arg(result.nChannel),
                                        SafeStorePath::component(picName) + QStringLiteral("_0.jpg")});
}

QString CFaceManager::faceLibPicturePath(int devId, const KORNET_FACE_IMAGE &face) const
{
    // Hour 9, minute 5 and second 3 give "090503", without colons, which Windows does not allow in
    // file names. As the time is part of the name, a face with a new time gets a new file instead
    // of the old picture.
    const QString time = QStringLiteral("%1-%2-%3 %4%5%6")
                             .arg(face.nYear, 4, 10, QLatin1Char('0'))
                             .arg(face.nMonth, 2, 10, QLatin1Char('0'))
                             .arg(face.nDay, 2, 10, QLatin1Char('0'))
                             .arg(face.nHour, 2, 10, QLatin1Char('0'))
                             .arg(face.nMinute, 2, 10, QLatin1Char('0'))
                             .arg(face.nSecond, 2, 10, QLatin1Char('0'));
    return SafeStorePath::join(m_root, {QStringLiteral("Facelib"), QString::number(devId),
                                        SafeStorePath::component(FaceText::gbk(face.szFaceId))
                                            + QLatin1Char('_') + time + QStringLiteral(".jpg")});
}

// True means that the file is there and its path is set. False leaves *path untouched and covers
// both failure and a picture just queued, so the caller has to ask again later.
bool CFaceManager::getAlarmPicture(int devId, const KORNET_FACE_RESULT *result, QString *path)
{
    if (!result)
        return false;
    DeviceDBInfo device;
    if (!CDevManager::instance()->GetDevice(devId, &device))
        return false;
    const QString local = alarmPicturePath(device.seqNum, *result);
    if (local.isEmpty()) {
        qCWarning(lcFace) << "CFaceManager: an alarm picture of device" << devId << "would leave the store";
        return false;
    }
    // Nothing of it is read here: it is read and decoded where it is shown,
    // on a picture worker.
    if (OutsidePicture::isOnDisk(local)) {
        if (path)
            *path = local;
        return true;
    }
    auto *request = new FacePicRequest;
    request->nDevId = devId;
    // Copies as many bytes as the request's field holds, so the source field must not be shorter;
    // the last byte is then made the closing zero.
    std::memcpy(request->szPicIndex, result->szPicIndex, sizeof request->szPicIndex);
    request->szPicIndex[sizeof request->szPicIndex - 1] = '\0';
    m_queue.append(request);
    return false;
}

// With pathOnly the path is returned whether or not the file exists. Otherwise true means that it
// is on disk or was fetched just now, and after a failure *path is empty, except for a null face,
// which leaves it alone.
bool CFaceManager::getFaceLibPicture(int devId, const KORNET_FACE_IMAGE *face, QString *path,
                                     bool pathOnly)
{
    if (!face)
        return false;
    const QString local = faceLibPicturePath(devId, *face);
    if (path)
        *path = local;
    if (local.isEmpty()) {
        qCWarning(lcFace) << "CFaceManager: a face picture of device" << devId << "would leave the store";
        return false;
    }
    if (pathOnly)
        return true;
    if (OutsidePicture::isOnDisk(local))
        return true;
    const QByteArray encoded = QFile::encodeName(local);
    // Counted in encoded bytes, not characters: a Chinese character takes three in UTF-8. The
    // check also keeps the copy below within the buffer, whose extra byte stays the closing zero.
    if (encoded.size() > kMaxPathBytes) {
        qCWarning(lcFace) << "CFaceManager: the store path is too long for the module:" << local;
        if (path)
            path->clear();
        return false;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    char buffer[kMaxPathBytes + 1] = {};
    std::memcpy(buffer, encoded.constData(), size_t(encoded.size()));
    int size = 0;
    const int result = CCommon::instance()->GetFaceImage(devId, face, buffer, encoded.size(), &size);
    // A reported success with a size of 0 still counts as a failure.
    if (result == 0 && size > 0)
        return true;
    if (path)
        path->clear();
    return false;
}

// 0 drops the waiting requests but leaves the one under way marked as sent; 1 ends that one, so
// the next tick may send again. Other values do nothing.
void CFaceManager::resetDownload(int what)
{
    if (what == 0) {
        qDeleteAll(m_queue);
        m_queue.clear();
    } else if (what == 1) {
        m_inFlight = false;
    }
}

void CFaceManager::slotOnDownloadTimer()
{
    if (m_queue.isEmpty()) {
        m_timer->setInterval(kIdleIntervalMs);
        return;
    }
    if (m_inFlight) {
        m_timer->setInterval(kWaitIntervalMs);
        // Once the wait is over the request is given up, not repeated, since it was deleted when
        // sent; the next in the queue goes out in this same tick.
        if (CoreClock::monotonicMs() - m_sentAtMs <= kAnswerWaitMs)
            return;
        m_inFlight = false;
    }
    FacePicRequest *request = m_queue.takeFirst();
    m_inFlight = true;
    m_sentAtMs = CoreClock::monotonicMs();
    // The request is deleted right after the call, so its szPicIndex is valid only during it.
    CCommon::instance()->DownloadAlarmPic(request->nDevId, request->szPicIndex);
    delete request;
    m_timer->setInterval(kSentIntervalMs);
}
