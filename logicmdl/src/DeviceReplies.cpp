/*
 * Answers the login, logout, search and alarm picture requests of the simulated devices. The table
 * at the end maps request codes to handlers, each of which reads the call's fields and fills the
 * reply in the same ReplyRequest. A forced result takes precedence over the simulated one: a
 * forced failure skips the normal work, a forced success skips the checks. The installation holds
 * the login state that the handlers share.
 */
#include "ReplyRequest.h"

#include "KavoOwnership.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "MediaActions.h"
#include "SearchAnswers.h"
#include "SimInstallation.h"
#include "TestPicture.h"

#include <QDir>
#include <QFile>

// Logins, the device search and alarm pictures.
namespace {

// Size of one search record: its last field, the serial number, starts at 556 and takes 64 bytes,
// which gives 620.
constexpr int kSearchRecordSize = 620;

void login(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    Kavo_Proto_t &r = q.r;
    const QString clientId = QString::fromLocal8Bit(KavoText::read(c.szData));
    ReplyRequest::copyField(r.szData, c.szData, sizeof r.szData);
    r.nArg2 = c.nArg2;
    if (q.forcedFailure()) {
        // A login that is made to fail also ends a login the client may already have, so the
        // installation agrees with the reply.
        q.parts.installation->logout(clientId);
        r.nArg1 = *q.forced;
        return;
    }
    const QByteArray user = KavoText::read(c.szText2);
    // szText2 carries the user name, a zero byte and then the password. For the user "admin" the
    // password starts at 5 + 1 = 6; a name that fills the field leaves no room for one, and the
    // password is empty.
    const size_t passOffset = size_t(user.size()) + 1;
    const QByteArray password = passOffset < sizeof c.szText2
                                    ? KavoText::read(c.szText2 + passOffset, sizeof c.szText2 - passOffset)
                                    : QByteArray();
    const QString address = QString::fromLocal8Bit(KavoText::read(c.szText1));
    SimDevice d;
    int result = 0;
    if (q.forced)
        q.parts.installation->forceLogin(address, c.nArg2, user, password, c.nArg5 == 2, clientId, &d);
    else
        result = q.parts.installation->login(address, c.nArg2, user, password, clientId, &d);
    // The device's data goes into the reply only after a success; on a failure d was never filled.
    if (result == 0) {
        KavoText::write(r.szText2, d.serial.toLocal8Bit());
        r.nArg4 = d.channels;
        r.nArg5 = d.alarmIn;
        r.nArg3 = d.webPage ? 1 : 0;
        r.llArg = d.kind;
    }
    r.nArg1 = result;
}

void logout(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    ReplyRequest::copyField(q.r.szText2, q.c.szText2, sizeof q.r.szText2);
    if (!q.forcedFailure()) {
        q.parts.installation->logout(q.dev);
        q.media.dropDevice(q.dev);
    }
}

// Returns one block with a fixed-size record per match, or null with a count of 0. A protocol of 0
// or below matches the devices of any protocol.
void *searchDevices(const ReplyRequest &q, int protocol, int *count)
{
    QList<SimDevice> found;
    for (const SimDevice &d : q.parts.installation->devices()) {
        // A sub-station is reached through its own page, never found by
        // the device search (it would be taken for an encoder).
        if (d.kind == SimDevice::SubStation)
            continue;
        if (protocol <= 0 || d.protocol == protocol)
            found << d;
    }
    *count = found.size();
    if (found.isEmpty())
        return nullptr;
    // The block passes to the receiver of the reply through pBuffer and is not freed here.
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

void search(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg1;
    // An answer held by SearchAnswers replaces the device list; the list is built only when there
    // is none.
    if (q.r.nArg1 == 0 && !SearchAnswers::instance().answer(q.c.nArg1, &q.r))
        q.r.pBuffer = searchDevices(q, q.c.nArg1, &q.r.nArg4);
}

void alarmPicture(ReplyRequest &q)
{
    const QString &dev = q.dev;
    q.r.nArg1 = q.decide(q.deviceCheck(ReplyRequest::kNoChannel));
    const QByteArray index = KavoText::read(q.c.szText2);
    KavoText::write(q.r.szData, index);
    if (q.r.nArg1 != 0)
        return;
    QString name = QString::fromLocal8Bit(index);
    // The index becomes a plain file name: "a/b" turns into "a_b" and adds no folder level.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString relative = q.parts.faceSnapshot ? q.parts.faceSnapshot(dev, index) : QString();
    if (relative.isEmpty())
        relative = QStringLiteral("%1/%2.jpg").arg(dev, name.isEmpty() ? QStringLiteral("picture") : name);
    const QString file = QDir(q.parts.alarmPictureFolder()).filePath(relative);
    // A forced success writes no file, yet the reply still names the path where it would be.
    if (!q.forced && !TestPicture::writeJpeg(file, dev, 1, QStringLiteral("ALARM PICTURE")))
        q.r.nArg1 = ReplyRequest::kErrFile;
    KavoText::write(q.r.szText2, QFile::encodeName(file));
}

} // namespace

const std::vector<ReplyRule> &ReplyFamilies::device()
{
    static const std::vector<ReplyRule> table = {
        {LM_DEVICE_LOGIN, login, true},
        {LM_DEVICE_MODIFY, login, true},
        {LM_DEVICE_LOGOUT, logout, true},
        {LM_DEVICE_SEARCH, search, true},
        {LM_ALARM_PIC_DOWNLOAD, alarmPicture, true},
    };
    return table;
}
