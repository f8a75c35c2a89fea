// A thousand face captures with 20 KB pictures arriving within one second at
// the shown "Face Match" window: the module's callback takes them on a
// thread of its own, the alarm hub hands them on once a second and the page
// fills its two panels. Reported: the longest stall of the GUI thread while
// the captures arrive and are shown (the largest gap between the ticks of a
// 2 ms timer), beside the same captures through the hub to a receiver that
// does nothing; and the resident memory a further thousand add once the
// panels are full.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CFaceManager.h"
#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "FaceHorizonShow.h"
#include "FaceVerticalShow.h"
#include "GlobalDataCenter.h"
#include "KORNET_FACE_RESULT.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"
#include "RealtimeFaceImpliment.h"
#include "RealtimeFacematch.h"
#include "ResidentMemory.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

constexpr int kBox = 40;
constexpr int kCaptures = 1000;
constexpr int kPictures = 50;
constexpr int kPictureBytes = 20 * 1024;

QStringList g_pictures;
KORNET_FACE_IMAGE g_face;

// A JPEG of about 20 KB: noise compresses badly, so its size follows its area.
QByteArray noisyJpeg(int seed)
{
    QRandomGenerator random(quint32(seed + 1));
    int side = 120;
    QByteArray bytes;
    for (int round = 0; round < 8; ++round) {
        QImage image(side, side * 4 / 3, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(int(random.bounded(256)), (x + seed * 9) & 255, (y * 3) & 255);
        }
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 75);
        if (bytes.size() > kPictureBytes * 11 / 10)
            side = side * 9 / 10;
        else if (bytes.size() < kPictureBytes * 9 / 10)
            side = side * 11 / 10;
        else
            break;
    }
    return bytes;
}

void writePictures()
{
    for (int i = 0; i < kPictures; ++i) {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("captures/face_%1.jpg").arg(i));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(noisyJpeg(i));
        g_pictures << path;
    }
    // The registered face of the matches is already in the store.
    std::memset(&g_face, 0, sizeof g_face);
    std::strcpy(g_face.szFaceId, "F-bench");
    g_face.nYear = 2024;
    g_face.nMonth = 3;
    g_face.nDay = 5;
    const QString library = CFaceManager::instance()->faceLibPicturePath(kBox, g_face);
    QDir().mkpath(QFileInfo(library).absolutePath());
    QFile::copy(g_pictures.first(), library);
}

// Capture n: a detected face, a match or a stranger, with its picture.
void deliverCapture(int n)
{
    static const int kinds[] = {151, 153, 151, 155};
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = kinds[n % 4];
    rec.nArg2 = 1;
    rec.nArg4 = n % 2;
    std::snprintf(rec.szText1, sizeof rec.szText1, "%d", kBox);
    std::snprintf(rec.szText2, sizeof rec.szText2, "2024-03-05 10:%02d:%02d", (n / 60) % 60, n % 60);
    const QByteArray path = QFile::encodeName(g_pictures.at(n % kPictures));
    std::memcpy(rec.szData, path.constData(), size_t(std::min<int>(path.size(), sizeof rec.szData - 1)));
    KORNET_FACE_RESULT r;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.szPersonName, sizeof r.szPersonName, "Person %d", n % 7);
    r.nSimilarity = 80 + n % 20;
    r.nStrangerTimes = n % 3;
    r.nTemperature = 36;
    if (rec.nArg1 == 153)
        r.stFace = g_face;
    const int32_t t[6] = {2024, 3, 5, 10, (n / 60) % 60, n % 60};
    std::memcpy(r.stDetectTime, t, sizeof t);
    LogicMdlTest::deliverOnCallingThread(rec, QByteArray(LM_ALARM_ITEM_SIZE, '\0'),
                                         QByteArray(reinterpret_cast<const char *>(&r), sizeof r));
}

// One round: the captures spread over a second from a thread of their own,
// while the GUI thread runs until they are shown. Returns the longest stall.
qint64 round(const std::function<bool()> &shown)
{
    // The stand-in logs what it delivers; that log is not the page's memory.
    LogicMdlTest::clearDeliveryLog();
    std::thread injector([]() {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < kCaptures; ++n) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(n * 1000));
            deliverCapture(n);
        }
    });
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        // Two hub ticks after the last capture everything has been handed on.
        if (clock.elapsed() > 3200 && shown())
            loop.quit();
        if (clock.elapsed() > 20000)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    injector.join();
    return longest;
}

class EmptyReceiver : public MessageDispatcher
{
public:
    EmptyReceiver() { MessageCenter::instance()->addDispatcher(this); }
    ~EmptyReceiver() override { MessageCenter::instance()->removeDispatcher(this); }
    void dispatch(void *) override {}
};

long g_growthKb = 0;
qint64 g_pageStallNs = 0;
qint64 g_emptyStallNs = 0;

void BM_EmptyReceiver(benchmark::State &state)
{
    EmptyReceiver receiver;
    for (auto _ : state) {
        const qint64 stall = round([]() { return true; });
        g_emptyStallNs = std::max(g_emptyStallNs, stall);
        state.SetIterationTime(double(stall) / 1e9);
    }
}

void BM_FaceMatchWindow(benchmark::State &state)
{
    auto window = std::make_unique<RealtimeFacematch>();
    window->resize(1220, 670);
    window->show();
    RealtimeFaceImpliment *page = window->page();
    auto shown = [page]() {
        return page->matchList()->pendingCount() == 0 && page->faceStrip()->pendingCount() == 0
               && page->matchList()->cards().size() == FaceVerticalShow::kMaxCards;
    };
    // Fill the panels once, so that the rounds measured reuse their widgets.
    round(shown);
    const long before = residentKb();
    for (auto _ : state) {
        const qint64 stall = round(shown);
        g_pageStallNs = std::max(g_pageStallNs, stall);
        state.SetIterationTime(double(stall) / 1e9);
    }
    LogicMdlTest::clearDeliveryLog();
    g_growthKb = residentKb() - before;
    state.counters["rss_growth_kb"] = double(g_growthKb);
    if (page->faceStrip()->faces().size() != FaceHorizonShow::kMaxFaces)
        state.SkipWithError("the strip is not full");
}

BENCHMARK(BM_EmptyReceiver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FaceMatchWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    LogicMdlTest::setAutoAlarmInterval(0);
    CCommon::instance();
    AlarmSubscribeManage::instance();
    DeviceDBInfo box;
    box.deviceId = kBox;
    box.name = QStringLiteral("Face-match box");
    box.ip = QStringLiteral("127.0.0.100");
    box.port = 8000;
    box.devclass = 3;
    box.videoInNum = 2;
    CDevManager::instance()->AddDevice(box, true);
    MessageCenter::instance()->start();
    writePictures();

    BenchSummary summary(argc, argv);
    const std::string baselineName = "BM_EmptyReceiver/iterations:1/manual_time";
    summary.addRow("longest GUI stall, empty receiver", baselineName);
    summary.addRow("longest GUI stall, Face Match window", "BM_FaceMatchWindow/iterations:1/manual_time",
                   "empty receiver", baselineName);
    summary.run("1,000 face captures with 20 KB pictures in one second");
    std::printf("longest GUI stall: Face Match window %.1f ms, empty receiver %.1f ms\n", double(g_pageStallNs) / 1e6,
                double(g_emptyStallNs) / 1e6);
    std::printf("resident memory added by the rounds after the panels were full: %ld KB\n", g_growthKb);

    MessageCenter::release();
    CFaceManager::release();
    CDevManager::release();
    DeviceDatabase::release();
    AlarmSubscribeManage::release();
    CCommon::release();
    GlobalDataCenter::release();
    benchmark::Shutdown();
    return 0;
}
