/*
 * Turns requests and periodic ticks into alarm records, with a JPEG for those that carry a
 * picture, and hands them to the post function. faceTick() and tick() choose device, channel and
 * kind of alarm and then call the same raise methods that a caller can use directly. Picture
 * alarms end in raisePicture(), which writes the file, stores its rule block and only then posts.
 * One mutex guards the timers, counters and stored rules; it is not recursive, so the ticks
 * release it before they raise anything.
 */
#include "AlarmSource.h"

#include "FaceBoxSim.h"
#include "KORNET_FACE_RESULT.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "ReportBuilder.h"
#include "SimInstallation.h"
#include "TestPicture.h"
#include "VisitorSim.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <cstring>
#include <sys/stat.h>
#include <initializer_list>

namespace {
constexpr int kFigureSize = 84;
constexpr int kFaceKnown = 153;
constexpr int kFaceUnknown = 151;
constexpr int kMaxRules = 4096;
// Where the face is in the 640 x 360 capture.
const QRect kFaceRect(240, 80, 160, 200);

// One figure: colour, then the points (x, y pairs in 1/8192 of the picture).
void putFigure(QByteArray &block, int index, int red, int green, int blue,
               std::initializer_list<int> points)
{
    // A figure has a 20-byte head and up to eight points of 8 bytes each, 20 + 64 = 84. The caller
    // must keep to eight points and to index 0 or 1, or the writes run past the rule block.
    char *f = block.data() + index * kFigureSize;
    KavoText::writeInt(f, 0, red);
    KavoText::writeInt(f, 4, green);
    KavoText::writeInt(f, 8, blue);
    KavoText::writeInt(f, 16, int(points.size() / 2));
    int offset = 20;
    for (int v : points) {
        KavoText::writeInt(f, size_t(offset), v);
        offset += 4;
    }
}

QByteArray rectangleItem(int left, int top, int right, int bottom)
{
    QByteArray item(LM_ALARM_ITEM_SIZE, '\0');
    const int rect[] = {left, top, right, bottom};
    std::memcpy(item.data(), rect, sizeof rect);
    return item;
}
}

namespace {

// A picture's rules go with the file, not with its name: a client may keep
// the picture under a name of its own. Size and time tell a file that took
// the place of a removed one apart.
QString fileKey(const QString &path)
{
    struct stat st;
    // A rename within one file system leaves all these values as they are, so the rules are still
    // found; a copy is a new file with a key of its own. If stat() fails, the path itself is the
    // key.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return path;
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

} // namespace

AlarmSource::AlarmSource(SimInstallation &installation, FaceBoxSim &faces, VisitorSim &visitors,
                         std::function<QString()> pictureFolder, Post post)
    : m_installation(installation)
    , m_faces(faces)
    , m_visitors(visitors)
    , m_pictureFolder(std::move(pictureFolder))
    , m_post(std::move(post))
    , m_last(std::chrono::steady_clock::now())
    , m_lastCapture(m_last)
{
}

QByteArray AlarmSource::ruleFigures(int alarmType)
{
    QByteArray rule(kRuleBlockSize, '\0');
    if (alarmType == kCrossLine) {
        // The line, and the path of the object that crossed it.
        putFigure(rule, 0, 255, 0, 0, {1024, 5120, 7168, 4096});
        putFigure(rule, 1, 0, 128, 255, {3072, 7168, 3584, 5632, 4096, 3584});
    } else {
        putFigure(rule, 0, 0, 255, 0, {2048, 2048, 6144, 2048, 6144, 6144, 2048, 6144});
    }
    return rule;
}

bool AlarmSource::raiseStatus(const QString &devId, int alarmType, int channel, int state)
{
    Kavo_Proto_t rec;
    ReportBuilder::alarmStatus(rec, devId, alarmType, channel, state);
    return m_post(rec, QByteArray(), QByteArray());
}

bool AlarmSource::raisePicture(const QString &devId, int channel, int alarmType,
                               const QString &name, const QString &label, const QByteArray &rule,
                               const QByteArray &alarmInfo, const QImage &face,
                               const std::function<void(const QString &)> &written)
{
    const QString picture = QFileInfo(QDir(m_pictureFolder()).filePath(devId + QLatin1Char('/') + name))
                                .absoluteFilePath();
    if (TestPicture::writeJpeg(picture, devId, channel + 1, label, face, kFaceRect) && written)
        written(picture);
    {
        // The key contains size and modification time, so it has to be taken after the file is
        // written. The rules are stored before the post, so a client that asks for them on
        // receiving the report finds them.
        const QString key = fileKey(picture);
        QMutexLocker lock(&m_mutex);
        // A key already known is not queued again: a second entry would let the trimming below
        // remove rules that were just refreshed.
        if (!m_rules.contains(key))
            m_ruleOrder.enqueue(key);
        m_rules.insert(key, rule);
        // A client that runs for days must not keep every picture's rules.
        while (m_ruleOrder.size() > kMaxRules)
            m_rules.remove(m_ruleOrder.dequeue());
    }
    // The object's rectangle in the 640 x 360 picture.
    const QByteArray item = rectangleItem(240, 80, 400, 280);
    Kavo_Proto_t rec;
    ReportBuilder::faceAlarm(rec, devId, channel, alarmType, QFile::encodeName(picture));
    return m_post(rec, item, alarmInfo);
}

bool AlarmSource::raiseFace(const QString &devId, int channel, int alarmType, int person)
{
    int index = -1;
    SimDevice device;
    if (!m_installation.loggedIn(devId, &device, &index) || device.kind != SimDevice::FaceBox)
        return false;
    const QByteArray result = m_faces.makeResult(index, device, channel, person);
    const auto *face = reinterpret_cast<const KORNET_FACE_RESULT *>(result.constData());
    // A filed person is captured with the face the library holds.
    QImage picture;
    const QByteArray faceId = KavoText::read(face->stFace.szFaceId, sizeof face->stFace.szFaceId);
    if (!KavoText::read(face->szPersonId).isEmpty() && !faceId.isEmpty())
        picture = QImage::fromData(m_faces.picture(index, device, faceId));
    return raisePicture(devId, channel, alarmType, QString::fromLocal8Bit(KavoText::read(face->szPicName)),
                        QStringLiteral("FACE ALARM"), faceRule(), result, picture);
}

QByteArray AlarmSource::faceRule()
{
    // The face's rectangle as the one rule figure.
    QByteArray rule(kRuleBlockSize, '\0');
    // The figure follows kFaceRect in 1/8192 of the 640 x 360 capture: left 240 * 8192 / 640 =
    // 3072, right 400 * 8192 / 640 = 5120, bottom 280 * 8192 / 360, rounded, 6372. If kFaceRect
    // moves, this and the rectangle in raisePicture() must move too.
    putFigure(rule, 0, 255, 0, 0, {3072, 1843, 5120, 1843, 5120, 6372, 3072, 6372});
    return rule;
}

bool AlarmSource::raiseGuest(const QString &devId, int channel, int personId)
{
    int index = -1;
    SimDevice device;
    if (!m_installation.loggedIn(devId, &device, &index) || device.kind != SimDevice::FaceBox)
        return false;
    QImage picture = m_visitors.guestPicture(personId);
    if (picture.isNull())
        picture = TestPicture::render(kFaceRect.size(), QString(), 0, QStringLiteral("GUEST %1").arg(personId));
    // Unknown to the box's libraries; the visitor comparison knows the face.
    const QByteArray result = m_faces.makeResult(index, device, channel, -1);
    const auto *face = reinterpret_cast<const KORNET_FACE_RESULT *>(result.constData());
    // bounded(13) gives 0 to 12, so the score lies between 85 and 97.
    const int score = 85 + int(QRandomGenerator::global()->bounded(13));
    // raisePicture() calls this between writing the JPEG and posting the report, so the capture is
    // registered by the time the client hears of it. Any result of extract() but 1 registers
    // nothing, and the alarm is posted all the same.
    auto recognise = [this, personId, score](const QString &path) {
        QByteArray feature(VisitorSim::kFeatureBytes, '\0');
        if (VisitorSim::extract(path.toUtf8().constData(), nullptr, 0, 0, 0, feature.data()) == 1)
            m_visitors.registerCapture(feature, personId, score);
    };
    return raisePicture(devId, channel, kFaceUnknown, QString::fromLocal8Bit(KavoText::read(face->szPicName)),
                        QStringLiteral("FACE ALARM"), faceRule(), result, picture, recognise);
}

bool AlarmSource::raiseCapture(const QString &devId, int channel)
{
    int index = -1;
    SimDevice device;
    if (!m_installation.loggedIn(devId, &device, &index) || device.kind != SimDevice::FaceBox)
        return false;
    QRandomGenerator *random = QRandomGenerator::global();
    const int share = m_installation.rates().faceMatchPercent;
    // The draw is 0 to 99: a share of 30 lets 0 to 29 through, 100 lets every draw through, and 0
    // skips the draw.
    if (share > 0 && int(random->bounded(100)) < share) {
        const QList<int> persons = m_faces.personsWithFaces(index, device);
        const QList<int> guests = m_visitors.guests().keys();
        const int filed = persons.size() + guests.size();
        if (filed > 0) {
            // One draw covers both lists, persons first: with 3 persons and 2 guests, 1 picks
            // persons.at(1) and 4 picks guests.at(1).
            const int pick = int(random->bounded(filed));
            if (pick < persons.size())
                return raiseFace(devId, channel, kFaceKnown, persons.at(pick));
            return raiseGuest(devId, channel, guests.at(pick - persons.size()));
        }
    }
    // Also reached when the draw asked for a filed face but none is filed.
    return raiseFace(devId, channel, kFaceUnknown, -1);
}

void AlarmSource::faceTick(int intervalMs)
{
    const auto now = std::chrono::steady_clock::now();
    int n = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (intervalMs <= 0 || now - m_lastCapture < std::chrono::milliseconds(intervalMs))
            return;
        m_lastCapture = now;
        n = m_captures++;
    }
    for (const QString &id : m_installation.loggedInIds()) {
        SimDevice d;
        // n is the same for all boxes in a round, so a box with 4 channels captures on 0, 1, 2, 3
        // and then 0 again. The channel check also keeps the modulo from dividing by zero.
        if (m_installation.loggedIn(id, &d) && d.kind == SimDevice::FaceBox && d.channels > 0)
            raiseCapture(id, n % d.channels);
    }
}

bool AlarmSource::raiseIntelligent(const QString &devId, int channel, int alarmType)
{
    SimDevice device;
    if (!m_installation.loggedIn(devId, &device) || device.kind != SimDevice::Encoder
        || channel < 0 || channel >= device.channels)
        return false;
    int n = 0;
    {
        QMutexLocker lock(&m_mutex);
        // The number keeps two pictures of the same type and second from sharing a name.
        n = ++m_pictures;
    }
    const QString name =
        QStringLiteral("INTEL-%1-%2-%3.jpg")
            .arg(QString::number(alarmType), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")),
                 QString::number(n));
    return raisePicture(devId, channel, alarmType, name, QStringLiteral("INTELLIGENT ALARM"),
                        ruleFigures(alarmType), QByteArray(), QImage());
}

void AlarmSource::tick(int intervalMs)
{
    // When the fixed source returns true, the rotation below is skipped and its timer and turn
    // stay as they are.
    if (m_fixed.tick(intervalMs, m_installation, m_post))
        return;
    const auto now = std::chrono::steady_clock::now();
    int turn = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (intervalMs <= 0 || now - m_last < std::chrono::milliseconds(intervalMs))
            return;
        m_last = now;
        turn = m_turn++;
    }
    QStringList sources;
    for (const QString &id : m_installation.loggedInIds()) {
        SimDevice d;
        if (m_installation.loggedIn(id, &d) && d.channels > 0
            && (d.kind == SimDevice::Encoder || d.kind == SimDevice::FaceBox))
            sources << id;
    }
    if (sources.isEmpty())
        return;
    // With 2 sources, turns 0, 2 and 4 go to the first, and turn / 2 gives 0, 1 and 2, that
    // device's own round, which picks the kind of alarm below.
    const QString id = sources.at(turn % sources.size());
    SimDevice d;
    if (!m_installation.loggedIn(id, &d))
        return;
    QRandomGenerator *random = QRandomGenerator::global();
    const int channel = random->bounded(d.channels);
    if (d.kind == SimDevice::FaceBox) {
        raiseCapture(id, channel);
        return;
    }
    // Each encoder goes through motion, alarm input and intelligent alarms.
    switch (turn / sources.size() % 3) {
    case 0:
        raiseStatus(id, kMotion, channel, 1);
        break;
    case 1:
        // For this alarm the channel argument carries an alarm input's index. An encoder without
        // inputs raises motion instead, as there is no index to draw.
        if (d.alarmIn > 0)
            raiseStatus(id, kAlarmInput, random->bounded(d.alarmIn), 1);
        else
            raiseStatus(id, kMotion, channel, 1);
        break;
    default:
        // Every third round comes here, and the kind alternates: with one encoder, turn 2 gives 2
        // / 3 = 0 and a line crossing, turn 5 gives 1 and an area alarm.
        raiseIntelligent(id, channel, turn / sources.size() / 3 % 2 ? kEnterArea : kCrossLine);
        break;
    }
}

QByteArray AlarmSource::ruleFor(const QString &picturePath) const
{
    // The key is built before locking, so the file system is not touched while the mutex is held.
    const QString key = fileKey(picturePath);
    QMutexLocker lock(&m_mutex);
    return m_rules.value(key);
}
