/*
 * Gives the rules their shared view of one command: the device id is worked out once at
 * construction, and the checks and painting helpers all use it. The request keeps references, so
 * the parts, command and reply must outlive it, and parts.media must be set.
 */
#include "ReplyRequest.h"

#include "KavoText.h"
#include "LogicMdlTestControl.h"
#include "SimInstallation.h"

#include <QFile>

#include <cstring>

using namespace LogicMdlTest;

ReplyRequest::ReplyRequest(const ReplyBuilder::Parts &parts, DecoderMatrixSim &matrices,
                           const Kavo_Proto_t &command, const int *forced, Kavo_Proto_t &reply)
    : parts(parts)
    , matrices(matrices)
    , media(*parts.media)
    , c(command)
    , r(reply)
    , forced(forced)
    , dev(ReplyBuilder::commandDeviceId(command))
{
}

int ReplyRequest::deviceCheck(int channel, bool needPtz) const
{
    // The login lookup comes first because it fills d, which the later checks read. kNoChannel is
    // INT_MIN, so a channel of -1 is still refused.
    SimDevice d;
    if (!parts.installation->loggedIn(dev, &d))
        return ErrNotLoggedIn;
    if (channel != kNoChannel && (channel < 0 || channel >= d.channels))
        return ErrBadChannel;
    if (needPtz && !d.ptz)
        return ErrUnsupported;
    return 0;
}

void ReplyRequest::paint(int hWnd, int channel, const QString &label) const
{
    if (hWnd != 0 && parts.paint)
        parts.paint(hWnd, dev, channel, label);
}

void ReplyRequest::stopPainting(int hWnd) const
{
    if (hWnd != 0 && parts.stopPainting)
        parts.stopPainting(hWnd);
}

QString ReplyRequest::path(const char *field, size_t size)
{
    return QFile::decodeName(KavoText::read(field, size));
}

void ReplyRequest::copyField(char *dst, const char *src, size_t size)
{
    std::memcpy(dst, src, size);
}
