#include "ReplyBuilder.h"

#include "AttachmentRules.h"
#include "DecoderSim.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MediaActions.h"
#include "PtzSim.h"
#include "RecordAttribute.h"
#include "RecordIndex.h"
#include "SearchAnswers.h"
#include "SessionTracker.h"
#include "SnapshotFile.h"
#include "SimInstallation.h"
#include "TestPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstring>

using namespace LogicMdlTest;

namespace {

constexpr int kNoChannel = INT_MIN;
constexpr int kSearchRecordSize = 620;
constexpr int kMaxSplitCode = 13;
constexpr int kErrFile = -5;

void copyField(char *dst, const char *src, size_t size)
{
    std::memcpy(dst, src, size);
}

} // namespace

ReplyBuilder::ReplyBuilder(const Parts &parts)
    : m_parts(parts)
{
}

QString ReplyBuilder::commandDeviceId(const Kavo_Proto_t &c)
{
    switch (c.nCode) {
    case LM_DEVICE_LOGIN:
    case LM_DEVICE_MODIFY:
        return QString::fromLocal8Bit(KavoText::read(c.szData));
    case LM_DEVICE_LOGOUT:
        return QString::fromLocal8Bit(KavoText::read(c.szText2));
    case LM_DEVICE_SEARCH:
    case LM_PLAYBACK_SAVE_START:
        return {};
    default:
        return QString::fromLocal8Bit(KavoText::read(c.szText1));
    }
}

bool ReplyBuilder::hasReply(int code)
{
    switch (code) {
    case LM_REALPLAY_START:
    case LM_REALPLAY_STOP:
    case LM_LOCALREC_START:
    case LM_LOCALREC_STOP:
    case LM_REALPLAY_SNAPSHOT:
    case LM_REALPLAY_ZOOM:
    case LM_DEVICE_LOGIN:
    case LM_DEVICE_MODIFY:
    case LM_DEVICE_LOGOUT:
    case LM_DEVICE_SEARCH:
    case LM_RECORD_SEARCH:
    case LM_PLAYBACK_START:
    case LM_PLAYBACK_PAUSE:
    case LM_PLAYBACK_STOP:
    case LM_DOWNLOAD_START:
    case LM_DOWNLOAD_STOP:
    case LM_PLAYBACK_ZOOM:
    case LM_PLAYBACK_SNAPSHOT:
    case LM_PTZ_CONTROL:
    case LM_PTZ_LENS:
    case LM_TALK_START:
    case LM_TALK_STOP:
    case LM_ALARM_RECORD_START:
    case LM_ALARM_RECORD_STOP:
    case LM_ALARM_PIC_DOWNLOAD:
        return true;
    default:
        return code >= LM_DECODER_QUERY_SCENE && code <= LM_DECODER_SET_SCENE_PLAN
               && code != LM_NOTICE_1009 && code != LM_DECODER_WINDOW_CONTROL;
    }
}

QString ReplyBuilder::path(const char *field, size_t size) const
{
    return QFile::decodeName(KavoText::read(field, size));
}

int ReplyBuilder::deviceCheck(const QString &devId, int channel, bool needPtz) const
{
    SimDevice d;
    if (!m_parts.installation->loggedIn(devId, &d))
        return ErrNotLoggedIn;
    if (channel != kNoChannel && (channel < 0 || channel >= d.channels))
        return ErrBadChannel;
    if (needPtz && !d.ptz)
        return ErrUnsupported;
    return 0;
}

bool ReplyBuilder::build(const Kavo_Proto_t &c, const int *forced, Kavo_Proto_t *out)
{
    Kavo_Proto_t &r = *out;
    ClearKavoProto(r);
    r.nCode = c.nCode;
    r.nArg0 = c.nArg0;
    r.nArg7 = c.nArg7;
    copyField(r.szText1, c.szText1, sizeof r.szText1);

    const QString dev = commandDeviceId(c);
    MediaActions &media = *m_parts.media;
    const bool forcedFailure = forced && *forced != 0;
    auto decide = [forced](int natural) { return forced ? *forced : natural; };
    auto paint = [this](int hWnd, const QString &devId, int channel, const QString &label) {
        if (hWnd != 0 && m_parts.paint)
            m_parts.paint(hWnd, devId, channel, label);
    };
    auto stopPainting = [this](int hWnd) {
        if (hWnd != 0 && m_parts.stopPainting)
            m_parts.stopPainting(hWnd);
    };

    switch (c.nCode) {
    case LM_REALPLAY_START: {
        // A window shows one stream: a second start into it is refused, as a
        // device refuses it, and the first stream goes on.
        int natural = deviceCheck(dev, c.nArg2);
        if (natural == 0 && c.nArg4 != 0 && m_parts.sessions->live(c.nArg4))
            natural = ErrWindowBusy;
        r.nArg1 = decide(natural);
        r.nArg2 = c.nArg2;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg4;
        if (r.nArg1 == 0) {
            m_parts.sessions->startLive(c.nArg4, {dev, c.nArg2, c.nArg1});
            paint(c.nArg4, dev, c.nArg2 + 1,
                  c.nArg1 == 0 ? QStringLiteral("LIVE main stream") : QStringLiteral("LIVE sub stream"));
        }
        break;
    }
    case LM_REALPLAY_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg2;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg4;
        if (!forcedFailure) {
            m_parts.sessions->stopLive(c.nArg4);
            stopPainting(c.nArg4);
        }
        break;
    case LM_LOCALREC_START:
        r.nArg1 = decide(deviceCheck(dev, c.nArg1));
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        copyField(r.szText2, c.szText2, sizeof r.szText2);
        if (r.nArg1 == 0 && !media.startRecording(dev, c.nArg1, c.nArg4, path(c.szText2, sizeof c.szText2))
            && !forced)
            r.nArg1 = kErrFile;
        break;
    case LM_LOCALREC_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        if (!forcedFailure)
            KavoText::write(r.szText2, QFile::encodeName(media.stopRecording(dev, c.nArg1, c.nArg4)));
        break;
    case LM_REALPLAY_SNAPSHOT:
    case LM_PLAYBACK_SNAPSHOT: {
        r.nArg1 = decide(deviceCheck(dev, c.nArg1));
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        copyField(r.szText2, c.szText2, sizeof r.szText2);
        const QString label = c.nCode == LM_REALPLAY_SNAPSHOT ? QStringLiteral("SNAPSHOT")
                                                              : QStringLiteral("PLAYBACK SNAPSHOT");
        if (r.nArg1 == 0 && !forced) {
            // Named like every file the module writes: device, 0-based channel.
            const QString file = SnapshotFile::place(path(c.szText2, sizeof c.szText2), dev, c.nArg1);
            if (TestPicture::writeJpeg(file, dev, c.nArg1 + 1, label))
                KavoText::write(r.szText2, QFile::encodeName(file));
            else
                r.nArg1 = kErrFile;
        }
        break;
    }
    case LM_REALPLAY_ZOOM:
    case LM_PLAYBACK_ZOOM:
        r.nArg1 = decide(deviceCheck(dev, kNoChannel));
        r.nArg2 = c.nArg2;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        r.pBuffer = c.pBuffer;
        if (r.nArg1 == 0 && !forcedFailure)
            media.setZoom(c.nArg4, c.nArg2, AttachmentRules::isBlock(c.pBuffer) ? c.pBuffer : nullptr);
        break;
    case LM_DEVICE_LOGIN:
    case LM_DEVICE_MODIFY:
        r.nArg1 = login(c, r, forced);
        break;
    case LM_DEVICE_LOGOUT:
        r.nArg1 = decide(0);
        copyField(r.szText2, c.szText2, sizeof r.szText2);
        if (!forcedFailure) {
            m_parts.installation->logout(dev);
            media.dropDevice(dev);
        }
        break;
    case LM_DEVICE_SEARCH: {
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg1;
        if (r.nArg1 == 0 && !SearchAnswers::instance().answer(c.nArg1, &r))
            r.pBuffer = searchDevices(c.nArg1, &r.nArg4);
        break;
    }
    case LM_PLAYBACK_CLOSE:
        // Window 0 closes the channel's playbacks wherever they play.
        if (c.nArg4 == 0)
            media.stopPlaybacks(dev, c.nArg1, -1);
        else
            media.stopPlayback(c.nArg4);
        break;
    case LM_PLAYBACK_START: {
        r.nArg1 = decide(deviceCheck(dev, c.nArg1));
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        RecordAttribute seg;
        std::memcpy(&seg, c.szData, sizeof seg);
        if (r.nArg1 == 0 && !forced && !recordedAt(dev, c.nArg1, seg.llStartTime))
            r.nArg1 = ErrNotFound;
        if (r.nArg1 == 0) {
            SessionTracker::Playback p;
            p.devId = dev;
            p.channel = c.nArg1;
            p.start = seg.llStartTime;
            p.end = qMax(seg.llEndTime, seg.llStartTime + 1);
            p.position = double(p.start);
            p.streamType = c.nArg5;
            m_parts.sessions->startPlayback(c.nArg4, p);
            paint(c.nArg4, dev, c.nArg1 + 1, QStringLiteral("PLAYBACK"));
        }
        break;
    }
    case LM_PLAYBACK_PAUSE:
        r.nArg1 = decide(m_parts.sessions->playback(c.nArg4) ? 0 : ErrNotFound);
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        // The one command pauses a running and resumes a paused playback.
        if (r.nArg1 == 0)
            m_parts.sessions->togglePlaybackPause(c.nArg4);
        break;
    case LM_PLAYBACK_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        if (!forcedFailure && c.nArg4 == 0)
            media.stopPlaybacks(dev, c.nArg1, c.nArg5);
        else if (!forcedFailure)
            media.stopPlayback(c.nArg4);
        break;
    case LM_PLAYBACK_SYNC: {
        SessionTracker::Playback p;
        if (m_parts.sessions->playback(c.nArg4, &p)) {
            p.position = double(uint32_t(c.nArg5));
            m_parts.sessions->startPlayback(c.nArg4, p);
        }
        break;
    }
    case LM_PLAYBACK_SAVE_START:
        media.startSave(c.nArg4, path(c.szText1, sizeof c.szText1));
        break;
    case LM_PLAYBACK_SAVE_STOP:
        media.finishSave(c.nArg4);
        break;
    case LM_DOWNLOAD_START: {
        r.nArg1 = decide(deviceCheck(dev, c.nArg2));
        r.nArg2 = c.nArg2;
        r.nArg4 = c.nArg4;
        copyField(r.szText2, c.szText2, sizeof r.szText2);
        copyField(r.szData, c.szData, sizeof(RecordAttribute));
        if (r.nArg1 == 0) {
            RecordAttribute seg;
            std::memcpy(&seg, c.szData, sizeof seg);
            SessionTracker::Download d;
            d.devId = dev;
            d.channel = c.nArg2;
            d.segment = QByteArray(c.szData, int(sizeof(RecordAttribute)));
            d.start = seg.llStartTime;
            d.end = seg.llEndTime;
            // A download that runs already goes on where it is.
            if (m_parts.sessions->downloadRunning(dev, c.nArg2, d.segment))
                break;
            if (media.beginDownload(&d, path(c.szText2, sizeof c.szText2)) || forced)
                m_parts.sessions->startDownload(d);
            else
                r.nArg1 = kErrFile;
        }
        break;
    }
    case LM_DOWNLOAD_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg2;
        copyField(r.szData, c.szData, sizeof(RecordAttribute));
        if (!forcedFailure)
            m_parts.sessions->stopDownload(dev, c.nArg2,
                                           QByteArray(c.szData, int(sizeof(RecordAttribute))));
        break;
    case LM_PTZ_CONTROL:
    case LM_PTZ_LENS:
        r.nArg1 = decide(deviceCheck(dev, c.nArg2, true));
        r.nArg2 = c.nArg2;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        r.llArg = c.llArg;
        // nArg5 of a move and llArg of a lens action are stop flags: 0 starts, 1 stops.
        if (r.nArg1 == 0 && !forcedFailure && c.nCode == LM_PTZ_CONTROL)
            media.ptz().move(dev, c.nArg2, c.nArg1, c.nArg4, c.nArg5 == 0);
        else if (r.nArg1 == 0 && !forcedFailure)
            media.ptz().lens(dev, c.nArg2, c.nArg4, c.nArg1, c.nArg5, c.llArg == 0);
        break;
    case LM_PTZ_PRESET:
        if (deviceCheck(dev, c.nArg2, true) == 0)
            media.ptz().preset(dev, c.nArg2, c.nArg1, c.nArg4);
        break;
    case LM_PTZ_3D_POSITION:
        if (deviceCheck(dev, c.nArg2, true) == 0)
            media.ptz().position3d(dev, c.nArg2, c.nArg1, c.nArg4, c.nArg5);
        break;
    case LM_PTZ_LINE_SCAN:
        if (deviceCheck(dev, c.nArg2, true) == 0)
            media.ptz().lineScan(dev, c.nArg2, c.nArg1, c.nArg4 != 0);
        break;
    case LM_PTZ_LOCUS:
        if (deviceCheck(dev, c.nArg2, true) == 0)
            media.ptz().locus(dev, c.nArg2, c.nArg1, c.nArg4 != 0, c.nArg5);
        break;
    case LM_TALK_START:
        r.nArg1 = decide(deviceCheck(dev, c.nArg2));
        r.nArg2 = c.nArg2;
        if (r.nArg1 == 0)
            media.talk(dev, c.nArg2, true);
        break;
    case LM_TALK_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg2;
        if (!forcedFailure)
            media.talk(dev, c.nArg2, false);
        break;
    case LM_ALARM_RECORD_START:
        r.nArg1 = decide(deviceCheck(dev, c.nArg1));
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        if (r.nArg1 == 0) {
            RecordAttribute seg;
            std::memcpy(&seg, c.szData, sizeof seg);
            media.startAlarmVideo(c.nArg4, dev, c.nArg1, seg);
        }
        break;
    case LM_ALARM_RECORD_STOP:
        r.nArg1 = decide(0);
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        if (!forcedFailure)
            media.stopAlarmVideo(c.nArg4);
        break;
    case LM_ALARM_PIC_DOWNLOAD: {
        r.nArg1 = decide(deviceCheck(dev, kNoChannel));
        const QByteArray index = KavoText::read(c.szText2);
        KavoText::write(r.szData, index);
        if (r.nArg1 == 0) {
            QString name = QString::fromLocal8Bit(index);
            name.replace(QLatin1Char('/'), QLatin1Char('_'));
            QString relative = m_parts.faceSnapshot ? m_parts.faceSnapshot(dev, index) : QString();
            if (relative.isEmpty())
                relative = QStringLiteral("%1/%2.jpg").arg(dev, name.isEmpty() ? QStringLiteral("picture") : name);
            const QString file = QDir(m_parts.alarmPictureFolder()).filePath(relative);
            if (!forced && !TestPicture::writeJpeg(file, dev, 1, QStringLiteral("ALARM PICTURE")))
                r.nArg1 = kErrFile;
            KavoText::write(r.szText2, QFile::encodeName(file));
        }
        break;
    }
    default:
        if (c.nCode >= LM_DECODER_QUERY_SCENE && c.nCode <= LM_DECODER_SET_SCENE_PLAN) {
            const int natural = decoder(c, r, !forcedFailure);
            r.nArg1 = decide(natural);
        }
        break;
    }

    if (AttachmentRules::isBlock(c.pBuffer) && r.pBuffer != c.pBuffer)
        FreeKavoBlock(c.pBuffer);
    return hasReply(c.nCode);
}

int ReplyBuilder::login(const Kavo_Proto_t &c, Kavo_Proto_t &r, const int *forced)
{
    const QString clientId = QString::fromLocal8Bit(KavoText::read(c.szData));
    copyField(r.szData, c.szData, sizeof r.szData);
    r.nArg2 = c.nArg2;
    if (forced && *forced != 0) {
        m_parts.installation->logout(clientId);
        return *forced;
    }
    const QByteArray user = KavoText::read(c.szText2);
    const size_t passOffset = size_t(user.size()) + 1;
    const QByteArray password = passOffset < sizeof c.szText2
                                    ? KavoText::read(c.szText2 + passOffset, sizeof c.szText2 - passOffset)
                                    : QByteArray();
    const QString address = QString::fromLocal8Bit(KavoText::read(c.szText1));
    SimDevice d;
    int result = 0;
    if (forced)
        m_parts.installation->forceLogin(address, c.nArg2, user, password, c.nArg5 == 2, clientId, &d);
    else
        result = m_parts.installation->login(address, c.nArg2, user, password, clientId, &d);
    if (result == 0) {
        KavoText::write(r.szText2, d.serial.toLocal8Bit());
        r.nArg4 = d.channels;
        r.nArg5 = d.alarmIn;
        r.nArg3 = d.webPage ? 1 : 0;
        r.llArg = d.kind;
    }
    return result;
}

void *ReplyBuilder::searchDevices(int protocol, int *count) const
{
    QList<SimDevice> found;
    for (const SimDevice &d : m_parts.installation->devices()) {
        if (protocol <= 0 || d.protocol == protocol)
            found << d;
    }
    *count = found.size();
    if (found.isEmpty())
        return nullptr;
    char *block = static_cast<char *>(AllocKavoBlock(size_t(found.size()) * kSearchRecordSize));
    if (!block) {
        *count = 0;
        return nullptr;
    }
    for (int i = 0; i < found.size(); ++i) {
        char *rec = block + i * kSearchRecordSize;
        KavoText::writeInt(rec, 0, found[i].protocol);
        KavoText::write(rec + 4, 128, found[i].address.toLocal8Bit());
        KavoText::writeInt(rec, 132, found[i].port);
        KavoText::write(rec + 520, 32, found[i].model.toLocal8Bit());
        KavoText::writeInt(rec, 552, found[i].reverseRegistration ? 1 : 0);
        KavoText::write(rec + 556, 64, found[i].serial.toLocal8Bit());
    }
    return block;
}

bool ReplyBuilder::recordedAt(const QString &devId, int channel, qint64 t) const
{
    SimDevice d;
    return m_parts.installation->loggedIn(devId, &d) && RecordIndex::instance().recordedAt(d, channel, t);
}

int ReplyBuilder::decoder(const Kavo_Proto_t &c, Kavo_Proto_t &r, bool apply)
{
    const QString dev = commandDeviceId(c);
    SimDevice d;
    const int logged = m_parts.installation->loggedIn(dev, &d) ? 0 : ErrNotLoggedIn;
    DecoderSim &decoders = *m_parts.decoders;
    char *block = AttachmentRules::isBlock(c.pBuffer) ? static_cast<char *>(c.pBuffer) : nullptr;
    copyField(r.szText2, c.szText2, sizeof r.szText2);

    switch (c.nCode) {
    case LM_DECODER_QUERY_SCENE:
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        if (logged != 0 || !apply)
            return logged;
        if (c.nArg1 == 3) {
            r.pBuffer = AllocKavoBlock(LM_SPLIT_BLOCK_SIZE);
            if (r.pBuffer)
                KavoText::writeInt(r.pBuffer, 0, decoders.splitCode(dev, c.nArg4));
        } else if (c.nArg1 == 4) {
            const QByteArray bind = decoders.windowBind(dev, c.nArg5);
            r.pBuffer = AllocKavoBlock(size_t(bind.size()));
            if (r.pBuffer)
                std::memcpy(r.pBuffer, bind.constData(), size_t(bind.size()));
        }
        return 0;
    case LM_DECODER_SET_SPLIT: {
        r.nArg4 = c.nArg4;
        r.pBuffer = c.pBuffer;
        if (logged != 0)
            return logged;
        const int code = block ? KavoText::readInt(block, 0) : 0;
        if (code < 1 || code > kMaxSplitCode)
            return ErrBadChannel;
        if (apply)
            decoders.setSplit(dev, c.nArg4, code);
        return 0;
    }
    case LM_DECODER_DECODE:
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        if (c.nArg1 == 5 || c.nArg1 == 6)
            r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply)
            return logged;
        if (c.nArg1 == 5 && block)
            decoders.bindWindow(dev, QByteArray(block, DecoderSim::kWindowBindSize));
        else if (c.nArg1 == 6 && block)
            decoders.bindPollingPlan(dev, block, int(AttachmentRules::commandAttachmentSize(c)));
        else if (c.nArg1 == 7)
            decoders.unbindWindow(dev, c.nArg4 == -1 ? -1 : c.nArg5);
        return 0;
    case LM_DECODER_GET_NODES: {
        r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply)
            return logged;
        int count = 0;
        const QByteArray nodes = decoders.onlineNodes(dev, d, block ? c.nArg1 : 0, &count);
        if (block)
            std::memcpy(block, nodes.constData(), size_t(nodes.size()));
        r.nArg2 = count;
        return 0;
    }
    case LM_DECODER_MODIFY_NODE: {
        r.nArg2 = c.nArg1;
        r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply)
            return logged;
        if (c.nArg1 == 1) {
            if (!block)
                return ErrUnsupported;
            QByteArray nodeId;
            const int result = decoders.linkNode(dev, d, block, &nodeId);
            KavoText::write(r.szText2, nodeId);
            return result;
        }
        return decoders.unlinkNode(dev, KavoText::read(c.szText2));
    }
    case LM_DECODER_GET_NODE_INFO:
        r.pBuffer = c.pBuffer;
        if (logged == 0 && apply && block)
            decoders.writeNodeStates(dev, block);
        return logged;
    case LM_DECODER_LOCATE_NODE:
        r.nArg4 = c.nArg4;
        return logged;
    case LM_DECODER_GET_MONITOR_INFO:
    case LM_DECODER_GET_VIRTUAL_INFO:
        r.nArg2 = c.nArg1;
        r.pBuffer = c.pBuffer;
        if (logged == 0 && apply && block) {
            if (c.nCode == LM_DECODER_GET_MONITOR_INFO)
                DecoderSim::writeMonitorInfo(d, block);
            else if (!m_matrices.copyMatrix(dev, block))
                DecoderSim::writeVirtualInfo(dev, d, block);
        }
        return logged;
    case LM_DECODER_SET_VIRTUAL_MATRIX:
        r.nArg2 = c.nArg1;
        r.pBuffer = c.pBuffer;
        if (logged == 0 && apply && block)
            m_matrices.setMatrix(dev, block);
        return logged;
    case LM_DECODER_OPEN_FREE_WINDOW: {
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply)
            return logged;
        const QByteArray screen = KavoText::read(c.szText2);
        if (c.nArg1 == 1)
            r.nArg5 = decoders.openFreeWindow(dev, screen, block);
        else if (c.nArg1 == 2)
            return decoders.closeFreeWindow(dev, c.nArg5, screen) ? 0 : ErrNotFound;
        else if (c.nArg1 == 3)
            decoders.moveFreeWindow(dev, screen, c.nArg5, block);
        return 0;
    }
    case LM_DECODER_WINDOW_PLAY:
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.pBuffer = c.pBuffer;
        if (logged == 0 && apply && block && c.nArg1 == 1)
            decoders.playWindow(dev, KavoText::read(c.szText2), c.nArg4, block);
        return logged;
    case LM_DECODER_SCREEN_PLAY: {
        r.nArg2 = c.nArg1;
        r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply || !block)
            return logged;
        const QByteArray screen = KavoText::read(c.szText2);
        const int size = int(AttachmentRules::commandAttachmentSize(c));
        if (c.nArg1 == 1)
            decoders.setLayout(dev, screen, block, size);
        else if (c.nArg1 == 2)
            decoders.copyLayout(dev, screen, block, size);
        return 0;
    }
    case LM_DECODER_SET_SCENE_PLAN: {
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
        r.pBuffer = c.pBuffer;
        if (logged != 0 || !apply)
            return logged;
        int state = 1;
        decoders.scenePlan(dev, KavoText::read(c.szText2), c.nArg1, block,
                           int(AttachmentRules::commandAttachmentSize(c)), &state);
        // Sub-kind 6 asks for the polling state, which the answer's int carries.
        if (c.nArg1 == 6)
            r.nArg4 = state;
        return 0;
    }
    default:
        return 0;
    }
}
