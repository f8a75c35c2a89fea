// What a picture from outside costs the worker that decodes it for a card:
// the thread's CPU time and the peak memory the decode adds to the process,
// for ordinary pictures as cameras, phones and scanners write them (a
// camera's 1280 x 720 baseline capture, progressive JPEGs of 12 and 24 Mpx),
// a 16 Mpx PNG, a 64 Mpx 8-bit BMP and a 24 Mpx 24-bit BMP, each read from
// its file and kept at a card's size (160 x 120) and at the event card's
// (covering 640 x 480). Baseline: Qt's QImageReader with setScaledSize on
// the same file, to the same size, on the same kind of thread. Each decode
// runs on a thread of its own, so that its CPU clock counts only that
// decode; the peak is the process's high-water mark, set back to the
// resident size before each decode (/proc/self/clear_refs), less that size,
// with every block of 64 KB or more mapped and unmapped on its own (so that
// a decode cannot reuse pages an earlier one left resident).
// Three repetitions of every figure, interleaved in random order.

#include "BenchSummary.h"
#include "OutsidePicture.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>

namespace {

constexpr int kRepetitions = 3;

// The sizes a picture is kept at: fitted into a card, and covering the
// event card's picture as the event centre keeps it.
struct Kept
{
    const char *name;
    QSize size;
    Qt::AspectRatioMode fit;
};
const Kept kKept[] = {{"card_160x120", QSize(160, 120), Qt::KeepAspectRatio},
                      {"event_card_640x480", QSize(640, 480), Qt::KeepAspectRatioByExpanding}};

// The size a picture is kept at, as the worker makes it: never larger than
// its own.
QSize keptSize(const QSize &size, const Kept &kept)
{
    const QSize scaled = size.scaled(kept.size, kept.fit).expandedTo(QSize(1, 1));
    return scaled.width() <= size.width() && scaled.height() <= size.height() ? scaled : size;
}

// A value of /proc/self/status, in kB; -1 when unknown.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Sets the high-water mark back to the resident size; false when the kernel
// does not let it.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

bool g_peakResets = true;

struct Cost
{
    double cpuNs = 0;
    double peakMb = 0;
    QSize kept;
};

// The decode on a thread of its own: its CPU time and the peak it added.
Cost measure(const std::function<QImage()> &decode)
{
    const long before = statusKb("VmRSS");
    g_peakResets = resetPeak() && g_peakResets;
    Cost cost;
    std::thread worker([&]() {
        const qint64 start = threadCpuNanoseconds();
        const QImage image = decode();
        cost.cpuNs = double(threadCpuNanoseconds() - start);
        cost.kept = image.size();
    });
    worker.join();
    cost.peakMb = double(statusKb("VmHWM") - before) / 1024.0;
    return cost;
}

// A photo's content: smooth light with grain, as a sensor gives it. For a
// JPEG the rows are cut from one strip of grain (quick to make; the lossy
// coding keeps a photo's size anyway); a lossless PNG gets grain of its own
// at every pixel, else it would shrink to a few MB no photo has.
QImage photo(const QSize &size, bool grainEverywhere)
{
    QImage image(size, QImage::Format_RGB888);
    const size_t strip = size_t(size.width()) * 3 * 2;
    std::vector<uchar> grain(grainEverywhere ? strip / 2 * size_t(size.height()) + strip : strip);
    quint32 seed = 2026;
    for (uchar &g : grain) {
        seed = seed * 1103515245u + 12345u;
        g = uchar((seed >> 24) % 24);
    }
    for (int y = 0; y < size.height(); ++y) {
        uchar *row = image.scanLine(y);
        const uchar *noise = grain.data()
            + (grainEverywhere ? size_t(y) * size_t(size.width()) * 3 : size_t((y * 7) % (size.width() * 3)));
        for (int x = 0; x < size.width(); ++x) {
            row[3 * x] = uchar(std::min(255, x * 200 / size.width() + noise[3 * x]));
            row[3 * x + 1] = uchar(std::min(255, y * 200 / size.height() + noise[3 * x + 1]));
            const int blue = (x + y) * 100 / (size.width() + size.height()) + 80;
            row[3 * x + 2] = uchar(std::min(255, blue + noise[3 * x + 2]));
        }
    }
    return image;
}

bool writeWithQt(const QString &path, const QImage &image, const char *format, bool progressive)
{
    QImageWriter writer(path, format);
    // Phones write their photos at about 90, cameras their captures at 85.
    if (std::strcmp(format, "jpeg") == 0)
        writer.setQuality(progressive ? 90 : 85);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image);
}

// A BMP of 8 bits a pixel with a grey palette, or of 24 bits, bottom-up, as
// scanners and older programs write large plans.
bool writeBmp(const QString &path, const QSize &size, int depth)
{
    const int stride = (size.width() * depth / 8 + 3) & ~3;
    const quint32 offset = 14 + 40 + (depth == 8 ? 256 * 4 : 0);
    const quint32 fileSize = offset + quint32(stride) * quint32(size.height());
    QByteArray header(int(offset), '\0');
    auto put32 = [&header](int at, quint32 value) { qToLittleEndian(value, header.data() + at); };
    auto put16 = [&header](int at, quint16 value) { qToLittleEndian(value, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, fileSize);
    put32(10, offset);
    put32(14, 40);
    put32(18, quint32(size.width()));
    put32(22, quint32(size.height()));
    put16(26, 1);
    put16(28, quint16(depth));
    put32(34, quint32(stride) * quint32(size.height()));
    put32(46, depth == 8 ? 256 : 0);
    for (int i = 0; i < 256 && depth == 8; ++i) {
        header[54 + 4 * i] = char(i);
        header[54 + 4 * i + 1] = char(i);
        header[54 + 4 * i + 2] = char(i);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    QByteArray row(stride, '\0');
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const char value = char(((x / 16) ^ (y / 16)) * 37 + (x + y) / 64);
            if (depth == 8) {
                row[x] = value;
            } else {
                row[3 * x] = value;
                row[3 * x + 1] = char(x * 255 / size.width());
                row[3 * x + 2] = char(y * 255 / size.height());
            }
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

struct Picture
{
    std::string name;
    QString path;
    qint64 bytes = 0;
};

std::vector<Picture> g_pictures;
// Per figure name: every repetition's cost.
std::map<std::string, std::vector<Cost>> g_costs;

QImage decodeOurs(const QString &path, const Kept &kept)
{
    OutsidePicture::Request request;
    request.path = path;
    request.kept = kept.size;
    request.fit = kept.fit;
    OutsidePicture::Result result = OutsidePicture::decode(request);
    if (result.check != OutsidePicture::Ok)
        std::fprintf(stderr, "%s refused: %d\n", qPrintable(path), int(result.check));
    return result.image;
}

QImage decodeQt(const QString &path, const Kept &kept)
{
    QImageReader reader(path);
    reader.setScaledSize(keptSize(reader.size(), kept));
    QImage image = reader.read();
    if (image.isNull())
        std::fprintf(stderr, "%s not read by Qt: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    return image;
}

std::string figureName(const Picture &picture, const Kept &kept, const char *side)
{
    return "BM_Picture/" + picture.name + "/" + kept.name + "/" + side;
}

void registerPicture(const Picture &picture, const Kept &kept)
{
    for (const char *side : {"ours", "qt"}) {
        const std::string name = figureName(picture, kept, side);
        const bool ours = std::strcmp(side, "ours") == 0;
        benchmark::RegisterBenchmark(name.c_str(), [picture, kept, name, ours](benchmark::State &state) {
            for (auto _ : state) {
                const Cost cost = measure(
                    [&]() { return ours ? decodeOurs(picture.path, kept) : decodeQt(picture.path, kept); });
                if (cost.kept.isEmpty())
                    state.SkipWithError("the picture was not decoded");
                state.SetIterationTime(cost.cpuNs / 1e9);
                state.counters["peak_MB"] = cost.peakMb;
                g_costs[name].push_back(cost);
            }
        })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// Goals: the worker's CPU within 1.5x of Qt's scaled read of the same file,
// and the peak within 2x of Qt's (or at most 4 MB above it, for a reader
// that holds next to nothing).
constexpr double kCpuGoal = 1.5;
constexpr double kMemoryGoal = 2.0;
constexpr double kMemorySlackMb = 4.0;

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::vector<double> cpuOf(const std::string &name)
{
    std::vector<double> ns;
    for (const Cost &c : g_costs[name])
        ns.push_back(c.cpuNs);
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    // Every large block goes back to the kernel when it is freed, so that a
    // decode's peak is not hidden by the heap one before it left in place.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    struct Made
    {
        const char *name;
        QSize size;
        const char *format;
        bool progressive;
        int depth;
    };
    const Made made[] = {{"camera_jpeg_1280x720", QSize(1280, 720), "jpeg", false, 0},
                         {"progressive_jpeg_12Mpx", QSize(4000, 3000), "jpeg", true, 0},
                         {"progressive_jpeg_24Mpx", QSize(6000, 4000), "jpeg", true, 0},
                         {"png_16Mpx", QSize(4096, 4096), "png", false, 0},
                         {"bmp_64Mpx_8bit", QSize(8000, 8000), "bmp", false, 8},
                         {"bmp_24Mpx_24bit", QSize(6000, 4000), "bmp", false, 24}};
    for (const Made &m : made) {
        Picture picture;
        picture.name = m.name;
        picture.path = folder.filePath(QString::fromLatin1(m.name) + QLatin1Char('.') + QLatin1String(m.format));
        const bool written = m.depth > 0
            ? writeBmp(picture.path, m.size, m.depth)
            : writeWithQt(picture.path, photo(m.size, std::strcmp(m.format, "png") == 0), m.format, m.progressive);
        if (!written) {
            std::fprintf(stderr, "could not write %s\n", m.name);
            return 1;
        }
        picture.bytes = QFileInfo(picture.path).size();
        std::printf("%s: %dx%d, %.1f MB\n", m.name, m.size.width(), m.size.height(), picture.bytes / 1e6);
        g_pictures.push_back(picture);
        for (const Kept &kept : kKept)
            registerPicture(picture, kept);
    }

    BenchSummary summary(argc, argv, kRepetitions);
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const Kept &kept : kKept) {
        for (const Picture &picture : g_pictures) {
            const std::string n = "/iterations:1/manual_time";
            const std::string ours = figureName(picture, kept, "ours") + n;
            const std::string qt = figureName(picture, kept, "qt") + n;
            summary.setClock(ours, "CPU");
            summary.setClock(qt, "CPU");
            const std::string figure = picture.name + " at " + kept.name;
            summary.addRow(figure + ", Qt", qt);
            summary.addRow(figure + ", ours", ours, "Qt's scaled read", qt);
        }
    }
    summary.printSummary("A picture decoded for a card (160 x 120) and for the event card (covering 640 x 480) "
                         "from its file: the worker thread's CPU time");

    std::printf("\nPeak memory the decode added to the process, MB (median of %d; each repetition)%s\n", kRepetitions,
                g_peakResets ? "" : " -- the peak could not be set back: figures are upper bounds");
    std::printf("%-46s %10s %10s %7s   %s\n", "picture", "ours", "Qt", "ratio", "ours / Qt, each");
    std::vector<std::string> goals;
    for (const Kept &kept : kKept) {
        for (const Picture &picture : g_pictures) {
            const std::vector<Cost> &oursCosts = g_costs[figureName(picture, kept, "ours")];
            const std::vector<Cost> &qtCosts = g_costs[figureName(picture, kept, "qt")];
            // A picture the command line left out has no figures, and no goal.
            if (oursCosts.empty() || qtCosts.empty())
                continue;
            std::vector<double> ours, qt;
            std::string each;
            for (const Cost &c : oursCosts)
                ours.push_back(c.peakMb);
            for (const Cost &c : qtCosts)
                qt.push_back(c.peakMb);
            for (size_t i = 0; i < ours.size() && i < qt.size(); ++i) {
                char text[48];
                std::snprintf(text, sizeof text, "%s%.1f / %.1f", i ? ", " : "", ours[i], qt[i]);
                each += text;
            }
            const double o = BenchSummary::medianOf(ours);
            const double q = BenchSummary::medianOf(qt);
            // Below about a megabyte the figure is within what the process
            // frees and takes meanwhile: no ratio is read from it.
            char ratio[16] = "   n/a";
            if (q >= 1)
                std::snprintf(ratio, sizeof ratio, "%7.2f", o / q);
            const std::string figure = picture.name + " at " + kept.name;
            std::printf("%-46s %10.1f %10.1f %7s   %s (file %.1f MB)\n", figure.c_str(), o, q, ratio, each.c_str(),
                        picture.bytes / 1e6);
            const double cpuOurs = BenchSummary::medianOf(cpuOf(figureName(picture, kept, "ours")));
            const double cpuQt = BenchSummary::medianOf(cpuOf(figureName(picture, kept, "qt")));
            goals.push_back(figure + ": CPU " + fixed(cpuOurs / cpuQt) + "x Qt's (goal " + fixed(kCpuGoal)
                            + "x: " + (cpuOurs <= kCpuGoal * cpuQt ? "met" : "missed") + "), peak " + fixed(o)
                            + " MB against " + fixed(q) + " MB (goal: within " + fixed(kMemoryGoal) + "x of Qt's or "
                            + fixed(kMemorySlackMb) + " MB more: "
                            + (o <= std::max(kMemoryGoal * q, q + kMemorySlackMb) ? "met" : "missed") + ")");
        }
    }
    for (const std::string &goal : goals)
        std::printf("%s\n", goal.c_str());
    std::printf("load average at the end %.2f\n", BenchSummary::loadAverage());
    return 0;
}
