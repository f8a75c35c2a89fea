// Feeds the face-terminal service what terminals send through the SDK: pass
// events with their pictures, pass records, person and face lists, device
// keys and the pictures downloaded for them; text fields filled to their last
// byte, counts beyond what was asked for, any time, answers that fail. The
// SDK of this program is the input itself: its KPX_ functions answer from the
// bytes of the current input. Built as a libFuzzer target under clang
// (TAVREX_LIBFUZZER), else with FuzzDriver's seeded main. Any read or write
// past a record, any leak and any signed overflow is a finding of the
// sanitizers; so is a picture written outside the service's picture root.

#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "FerolaSDK.h"
#include "FuzzInput.h"
#include "GateGuardAlarm.h"
#include "GlobalDataCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDeviceId = 5;
constexpr int64_t kHandle = 7;

FuzzInput *s_in = nullptr; // the input being run, null outside a run
KPX_EventCallback s_onEvent = nullptr;
KPX_DisConnectCallback s_onDisconnect = nullptr;

// A terminal's answer succeeds in seven inputs of eight.
int answered()
{
    return s_in && s_in->take<uint8_t>() % 8 != 0 ? 1 : 0;
}

// Fills count records of a list answer with the input's bytes, and gives the
// count the terminal reports: mostly the filled one, sometimes any number.
template <typename T>
void fillList(T *items, int *count)
{
    const int capacity = *count;
    const int32_t raw = s_in->take<int32_t>();
    const int filled = capacity > 0 ? int(uint32_t(raw) % uint32_t(capacity + 1)) : 0;
    for (int i = 0; i < filled; ++i)
        s_in->fill(reinterpret_cast<char *>(&items[i]), sizeof(T));
    *count = (raw & 0x40000000) ? raw : filled;
}

template <size_t N>
void fillText(char (&text)[N])
{
    // Whole, or a short text with its NUL, as a terminal usually sends.
    s_in->fill(text, s_in->take<uint8_t>() % 2 ? N : 16);
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

DeviceDBInfo terminal()
{
    DeviceDBInfo dev;
    dev.deviceId = kDeviceId;
    dev.ip = QStringLiteral("127.0.0.150");
    dev.port = 8090;
    dev.user = QStringLiteral("admin");
    return dev;
}

// False when anything below the folder lies outside the picture root but
// the settings and the face picture this program put there.
bool onlyTheRootWritten(const QString &folder, const QString &root)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (path != root && !path.startsWith(root + QLatin1Char('/')) && name != QLatin1String("config.ini")) {
            std::fprintf(stderr, "written outside the picture root: %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

struct Setup
{
    Setup()
    {
        static int argc = 1;
        static char name[] = "fuzz_gateterminal";
        static char *argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
        qInstallMessageHandler(quiet);
        QDir::setCurrent(work.path());
        {
            QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
            config.setValue(QStringLiteral("system/storepath"), work.filePath(QStringLiteral("store")));
        }
        CGateGuardManager *manager = CGateGuardManager::instance();
        manager->Init(QStringLiteral("127.0.0.1"), 6000);
        // The one receiver owns every alarm it is handed.
        QObject::connect(manager, &CGateGuardManager::signalGateGuardAlarm, app,
                         [](int, GateGuardAlarm *alarm) {
                             GateGuardAlarm::verifyModeText(alarm->verifyMode);
                             QDateTime::fromSecsSinceEpoch(alarm->time);
                             delete alarm;
                         });
    }

    QCoreApplication *app = nullptr;
    QTemporaryDir work;
};

// What a picture worker hands the service for a face: it decodes nothing.
const QByteArray kFace("\xff\xd8\xff\xe0 face", 9);

void runOne(FuzzInput &in, CGateGuardManager *manager)
{
    switch (in.take<uint8_t>() % 10) {
    case 0: { // a pass event, its picture in the event or to download
        if (!s_onEvent)
            break;
        KpxEventInfo event;
        std::memset(&event, 0, sizeof event);
        fillText(event.reserved0);
        fillText(event.personId);
        const int64_t time = in.take<int64_t>();
        event.timeMs = in.take<uint8_t>() % 2 ? time : 1700000000000 + time % 100000;
        fillText(event.reserved1);
        static const char *const kTypes[] = {"face_0", "face_1", "face_2", "card_0", "card_1"};
        const uint8_t type = in.take<uint8_t>();
        if (type < 200)
            std::strcpy(event.eventType, kTypes[type % 5]);
        else
            fillText(event.eventType);
        fillText(event.pictureRef);
        if (in.take<uint8_t>() % 2) {
            size_t got = 0;
            event.pictureData = in.span(in.take<uint16_t>(), &got);
            event.pictureLength = int32_t(got);
        }
        s_onEvent(in.take<uint8_t>() % 8 ? kHandle : in.take<int64_t>(), &event, nullptr, 0);
        break;
    }
    case 1: { // pass records and their pictures
        KPX_SEARCH condition = {};
        std::strcpy(condition.personId, KPX_SEARCH_ALL);
        KpxRecordPage page = {};
        KpxRecordInfo items[4];
        const int capacity = 1 + in.take<uint8_t>() % 4;
        int count = -1;
        if (manager->QueryRecords(kDeviceId, &condition, &page, items, capacity, &count)) {
            for (int i = 0; i < count; ++i) {
                QString path;
                manager->GetAlarmPicture(kDeviceId, items[i], &path, in.take<uint8_t>() % 4 == 0);
            }
        }
        break;
    }
    case 2: { // the person list
        KpxPersonInfo items[4];
        int count = -1;
        manager->QueryAllPersons(kDeviceId, items, 1 + in.take<uint8_t>() % 4, &count);
        break;
    }
    case 3: { // one person, asked for by a terminal's id
        KpxPersonInfo asked;
        std::memset(&asked, 0, sizeof asked);
        fillText(asked.personId);
        KpxPersonInfo item;
        manager->QueryPerson(kDeviceId, asked.personId, &item);
        break;
    }
    case 4: { // a person's face picture, from the face list
        KpxPersonInfo asked;
        std::memset(&asked, 0, sizeof asked);
        fillText(asked.personId);
        manager->GetPersonPicture(kDeviceId, asked.personId);
        break;
    }
    case 5: { // the face list, and a face picture by its id
        KpxFaceInfo items[4];
        int count = -1;
        if (manager->QueryFaces(kDeviceId, "1", items, 1 + in.take<uint8_t>() % 4, &count) && count > 0) {
            QString path;
            manager->GetFacePicture(kDeviceId, QString::fromUtf8(items[0].faceId), items[0].pictureRef, &path);
        }
        break;
    }
    case 6: { // the ids a terminal gives to a new person and a new face
        KpxPersonInfo person;
        std::memset(&person, 0, sizeof person);
        std::strcpy(person.name, "fuzz");
        manager->CreatePerson(kDeviceId, &person);
        QString faceId;
        manager->CreateFace(kDeviceId, person.personId, kFace, &faceId);
        break;
    }
    case 7: // a new login, with the key the terminal gives
        manager->Logout(kDeviceId);
        manager->Login(terminal());
        manager->GetDevKeybyID(kDeviceId);
        break;
    case 8: // a dropped connection, of this login or of another
        if (s_onDisconnect)
            s_onDisconnect(in.take<uint8_t>() % 2 ? kHandle : in.take<int64_t>(), nullptr, 0);
        manager->Login(terminal());
        break;
    default: // an event for a terminal that is not logged in
        if (s_onEvent) {
            KpxEventInfo event;
            std::memset(&event, 0, sizeof event);
            fillText(event.personId);
            s_onEvent(kHandle + 1, &event, nullptr, 0);
        }
        break;
    }
}

} // namespace

// The SDK, answering from the input being run.
extern "C" {

int KPX_Init(const char *, int) { return 1; }
void KPX_UnInit() {}
void KPX_SetDisConnectCallback(KPX_DisConnectCallback callback, void *, int) { s_onDisconnect = callback; }
void KPX_SetEventCallback(KPX_EventCallback callback, void *, int) { s_onEvent = callback; }

int64_t KPX_Login(const char *, int, const char *, const char *, int *error, int, int)
{
    if (error)
        *error = KPX_OK;
    return kHandle;
}

void KPX_Logout(int64_t) {}
void KPX_TimeSync(int64_t, int64_t) {}

int KPX_GetDeviceKey(int64_t, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    std::memset(buffer, 0, size_t(size));
    if (s_in)
        s_in->fill(buffer, size_t(size - 1));
    return 1;
}

int KPX_StartListen(int64_t) { return 1; }
int KPX_StopListen(int64_t) { return 1; }

int KPX_PersonCreate(int64_t, const KpxPersonInfo *, KpxPersonInfo *answer)
{
    if (!answered())
        return 0;
    fillText(answer->personId);
    return 1;
}

int KPX_PersonUpdate(int64_t, const KpxPersonInfo *) { return answered(); }
int KPX_PersonDelete(int64_t, const char *) { return answered(); }

int KPX_PersonQuery(int64_t, const char *, KpxPersonInfo *items, int *count)
{
    if (!answered())
        return 0;
    fillList(items, count);
    return 1;
}

int KPX_FaceCreate(int64_t, const KpxFaceData *, KpxFaceData *answer)
{
    if (!answered())
        return 0;
    fillText(answer->faceId);
    return 1;
}

int KPX_FaceDelete(int64_t, const char *) { return answered(); }

int KPX_FaceQuery(int64_t, const char *, KpxFaceInfo *items, int *count)
{
    if (!answered())
        return 0;
    fillList(items, count);
    return 1;
}

int KPX_RecordsQuery(int64_t, const KPX_SEARCH *, KpxRecordPage *, KpxRecordInfo *items, int *count)
{
    if (!answered())
        return 0;
    fillList(items, count);
    return 1;
}

// The picture's bytes come from the input, and land where the service says.
int KPX_DownloadPicture(int64_t, int, const char *, const char *localPath)
{
    if (!answered())
        return 0;
    size_t got = 0;
    const uint8_t *bytes = s_in->span(s_in->take<uint16_t>() % 4096, &got);
    FILE *file = std::fopen(localPath, "wb");
    if (!file)
        return 0;
    std::fwrite(bytes, 1, got, file);
    std::fclose(file);
    return 1;
}

int KPX_PersonCreatePermissions(int64_t, const KpxPermissionInfo *) { return answered(); }
int KPX_PersonDeletePermissions(int64_t, const KpxPermissionInfo *) { return answered(); }
int KPX_PersonCreatePassTime(int64_t, const KpxPassTimeInfo *) { return answered(); }

} // extern "C"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Setup setup;
    CGateGuardManager *manager = CGateGuardManager::instance();
    static const bool loggedIn = (manager->Login(terminal()), manager->StartListen(kDeviceId), true);
    Q_UNUSED(loggedIn);

    FuzzInput in(data, size);
    s_in = &in;
    for (int step = 0; step < 8 && in.left() > 0; ++step)
        runOne(in, manager);
    // The alarms reach their receiver on this thread.
    QCoreApplication::sendPostedEvents();
    s_in = nullptr;

    const QString root = manager->pictureRoot();
    if (!onlyTheRootWritten(setup.work.path(), root))
        std::abort();
    // Pictures of one input are not the next one's.
    QDir(root).removeRecursively();
    return 0;
}
