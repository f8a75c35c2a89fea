// A camera's ordinary captures beside a stream of heavy pictures from
// another device: one 1280 x 720 capture every 500 ms for 30 s (60 cards),
// and every 2 to 5 s a crafted progressive JPEG of a few hundred KB that
// declares 8192 x 8192 and has 64 scans (grey and 4:4:4 in turn), each
// shown on an event card of its own as the event centre shows an alarm's
// picture (the card decodes it on the picture workers). Reported: how many
// of the 60 captures were shown by the end of the 30 s, each capture's wait
// from its card asking to its picture shown (the longest, the median, and
// how many waited 10 s or more), and what became of the heavy pictures
// (how many were answered, refused, and the longest wait for an answer).
// Baseline: the same captures without the heavy stream. Goal: 56 of 60
// shown, none waiting 10 s, with the stream on two cores while a busy loop
// runs on each other core (`taskset -c 0,1`). The program runs the stream,
// then the captures alone; its exit code tells whether the goal held.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "EventDBInfo.h"
#include "FlatJpeg.h"
#include "LayoutLabel.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "StoreText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCaptures = 60;
constexpr qint64 kCaptureEveryMs = 500;
constexpr qint64 kStreamMs = kCaptures * kCaptureEveryMs;
// How long the captures not shown when the stream ends are waited for.
constexpr qint64 kDrainMs = 15000;
constexpr int kCamera = 1;
constexpr int kHeavySender = 2;
constexpr int kGoalShown = 56;
constexpr qint64 kGoalWaitMs = 10000;

struct Card
{
    bool heavy = false;
    qint64 askedMs = 0;
    qint64 shownMs = -1;
    OutsidePicture::Check check = OutsidePicture::NotAPicture;
    std::unique_ptr<LayoutLabel> label;
};

struct Outcome
{
    int shownInStream = 0;
    int shown = 0;
    int waitedLong = 0;
    qint64 longestMs = 0;
    qint64 medianMs = -1;
    int heavySent = 0;
    int heavyAnswered = 0;
    int heavyRefused = 0;
    qint64 heavyLongestMs = 0;
};

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::current().absoluteFilePath(name);
    return OutsidePictures::write(path, bytes) ? path : QString();
}

// One run: the captures every 500 ms and, with heavy pictures given, one of
// them every 2 to 5 s in turn from the other device.
Outcome run(const QStringList &captures, const QStringList &heavy)
{
    std::vector<std::unique_ptr<Card>> cards;
    QElapsedTimer clock;
    const auto show = [&cards, &clock](int id, int device, const QString &path, bool isHeavy) {
        auto card = std::make_unique<Card>();
        card->heavy = isHeavy;
        card->label = std::make_unique<LayoutLabel>();
        card->label->setPictureSize(QSize(320, 180));
        Card *shown = card.get();
        auto *loader = card->label->findChild<OutsidePictureLoader *>();
        QObject::connect(loader, &OutsidePictureLoader::loaded, loader,
                         [shown, &clock](const QString &, OutsidePicture::Check check) {
                             shown->shownMs = clock.elapsed();
                             shown->check = check;
                         });
        EventDBInfo event{};
        event.id = id;
        event.dev = device;
        event.chan = 1;
        event.alarmtype = event.alarmsubtype = 3;
        event.alarmlevel = 4;
        setStoreText(event.alarmtime, QStringLiteral("2026-12-18 10:00:00"));
        setStoreText(event.picture, path);
        card->askedMs = clock.elapsed();
        card->label->setEventInfo(event);
        cards.push_back(std::move(card));
    };
    const auto capturesShown = [&cards] {
        return std::count_if(cards.begin(), cards.end(), [](const std::unique_ptr<Card> &c) {
            return !c->heavy && c->shownMs >= 0;
        });
    };

    std::mt19937 random(98);
    std::uniform_int_distribution<int> heavyEvery(2000, 5000);
    int sent = 0;
    int heavySent = 0;
    qint64 nextHeavyMs = heavy.isEmpty() ? -1 : heavyEvery(random) / 2;
    Outcome outcome;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.elapsed();
        while (sent < kCaptures && now >= sent * kCaptureEveryMs) {
            show(sent + 1, kCamera, captures.at(sent), false);
            ++sent;
        }
        if (nextHeavyMs >= 0 && now >= nextHeavyMs && now < kStreamMs) {
            show(1000 + heavySent, kHeavySender, heavy.at(heavySent % heavy.size()), true);
            ++heavySent;
            nextHeavyMs += heavyEvery(random);
        }
        if (now >= kStreamMs && outcome.shownInStream < 0)
            outcome.shownInStream = int(capturesShown());
        if (now >= kStreamMs && (capturesShown() == kCaptures || now >= kStreamMs + kDrainMs))
            loop.quit();
    });
    outcome.shownInStream = -1;
    clock.start();
    tick.start();
    loop.exec();
    tick.stop();

    std::vector<qint64> waits;
    for (const std::unique_ptr<Card> &card : cards) {
        if (card->heavy) {
            ++outcome.heavySent;
            if (card->shownMs >= 0) {
                ++outcome.heavyAnswered;
                if (card->check != OutsidePicture::Ok)
                    ++outcome.heavyRefused;
                outcome.heavyLongestMs = std::max(outcome.heavyLongestMs, card->shownMs - card->askedMs);
            }
            continue;
        }
        // A capture still not shown waited at least until now.
        const qint64 wait = (card->shownMs >= 0 ? card->shownMs : clock.elapsed()) - card->askedMs;
        waits.push_back(wait);
        if (card->shownMs >= 0)
            ++outcome.shown;
        if (wait >= kGoalWaitMs)
            ++outcome.waitedLong;
        outcome.longestMs = std::max(outcome.longestMs, wait);
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty())
        outcome.medianMs = waits[waits.size() / 2];
    if (outcome.shownInStream < 0)
        outcome.shownInStream = int(capturesShown());
    // Decodes still running stop with their cards.
    cards.clear();
    OutsidePictureLoader::workers()->waitForDone();
    return outcome;
}

void print(const char *side, const Outcome &o)
{
    std::printf("%-32s %3d of %d %3d of %d %9.2f s %9.2f s %6d", side, o.shownInStream, kCaptures, o.shown,
                kCaptures, double(o.medianMs) / 1000, double(o.longestMs) / 1000, o.waitedLong);
    if (o.heavySent > 0)
        std::printf("   %d sent, %d answered (%d refused), the longest after %.2f s", o.heavySent, o.heavyAnswered,
                    o.heavyRefused, double(o.heavyLongestMs) / 1000);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    // Each crafted picture refused is logged by its card.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrex.eventcenter.warning=false"));
    const QSize declared(8192, 8192);
    const QByteArray grey = OutsidePictures::withScans(OutsidePictures::progressiveJpeg(declared), 64);
    const QByteArray colour = OutsidePictures::withScans(flatJpeg(declared, 3, true, false), 64);
    const QByteArray capture = OutsidePictures::jpeg(QSize(1280, 720));
    QStringList captures;
    for (int i = 0; i < kCaptures; ++i)
        captures << writeFile(QStringLiteral("capture%1.jpg").arg(i), capture);
    const QStringList heavy{writeFile(QStringLiteral("grey.jpg"), grey), writeFile(QStringLiteral("colour.jpg"), colour)};
    if (captures.contains(QString()) || heavy.contains(QString()) || grey.isEmpty() || colour.isEmpty()) {
        std::fprintf(stderr, "the pictures could not be written\n");
        return 1;
    }
    std::printf("capture: 1280 x 720 JPEG, %.0f KB; heavy pictures, 8192 x 8192 with 64 scans: grey %.0f KB, "
                "4:4:4 %.0f KB; picture workers: %d\n",
                capture.size() / 1024.0, grey.size() / 1024.0, colour.size() / 1024.0,
                OutsidePictureLoader::workers()->maxThreadCount());

    const double loadAtStart = BenchSummary::loadAverage();
    const Outcome stream = run(captures, heavy);
    const double loadBetween = BenchSummary::loadAverage();
    const Outcome alone = run(captures, QStringList());
    const double loadAtEnd = BenchSummary::loadAverage();

    std::printf("\n%-32s %9s %9s %11s %11s %6s\n", "", "in 30 s", "in all", "median wait", "longest",
                ">=10 s");
    print("captures beside heavy pictures", stream);
    print("captures alone (baseline)", alone);
    const bool met = stream.shownInStream >= kGoalShown && stream.waitedLong == 0;
    std::printf("goal: %d of %d captures shown within the 30 s, none waiting %lld s, beside the heavy "
                "pictures: %s\n",
                kGoalShown, kCaptures, kGoalWaitMs / 1000, met ? "met" : "missed");
    std::printf("load average: %.2f at the start, %.2f between the runs, %.2f at the end\n", loadAtStart,
                loadBetween, loadAtEnd);
    return met ? 0 : 1;
}
