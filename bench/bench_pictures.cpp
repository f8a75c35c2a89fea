// What a picture from outside costs the worker that decodes it for a card:
// the thread's CPU time and the peak memory the decode adds to the process,
// for ordinary photos as cameras and phones write them (progressive JPEGs of
// 12 and 24 Mpx), a 16 Mpx PNG and a 64 Mpx BMP, each read from its file and
// kept at a card's size. Baseline: Qt's QImageReader with setScaledSize on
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
const QSize kCard(160, 120);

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
    if (progressive) {
        writer.setQuality(90);
        writer.setProgressiveScanWrite(true);
    }
    return writer.write(image);
}

// A BMP of 8 bits a pixel with a grey palette, bottom-up, as scanners and
// older programs write large plans.
bool writeGreyBmp(const QString &path, const QSize &size)
{
    const int stride = (size.width() + 3) & ~3;
    const quint32 offset = 14 + 40 + 256 * 4;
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
    put16(28, 8);
    put32(34, quint32(stride) * quint32(size.height()));
    put32(46, 256);
    for (int i = 0; i < 256; ++i) {
        header[54 + 4 * i] = char(i);
        header[54 + 4 * i + 1] = char(i);
        header[54 + 4 * i + 2] = char(i);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    QByteArray row(stride, '\0');
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            row[x] = char(((x / 16) ^ (y / 16)) * 37 + (x + y) / 64);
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

QImage decodeOurs(const QString &path)
{
    OutsidePicture::Request request;
    request.path = path;
    request.kept = kCard;
    OutsidePicture::Result result = OutsidePicture::decode(request);
    if (result.check != OutsidePicture::Ok)
        std::fprintf(stderr, "%s refused: %d\n", qPrintable(path), int(result.check));
    return result.image;
}

QImage decodeQt(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    reader.setScaledSize(size.scaled(kCard, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        std::fprintf(stderr, "%s not read by Qt: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    return image;
}

std::string figureName(const Picture &picture, const char *side)
{
    return "BM_Picture/" + picture.name + "/" + side;
}

void registerPicture(const Picture &picture)
{
    for (const char *side : {"ours", "qt"}) {
        const std::string name = figureName(picture, side);
        const bool ours = std::strcmp(side, "ours") == 0;
        benchmark::RegisterBenchmark(name.c_str(), [picture, name, ours](benchmark::State &state) {
            for (auto _ : state) {
                const Cost cost = measure([&]() { return ours ? decodeOurs(picture.path) : decodeQt(picture.path); });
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
    };
    const Made made[] = {{"progressive_jpeg_12Mpx", QSize(4000, 3000), "jpeg"},
                         {"progressive_jpeg_24Mpx", QSize(6000, 4000), "jpeg"},
                         {"png_16Mpx", QSize(4096, 4096), "png"},
                         {"bmp_64Mpx_8bit", QSize(8000, 8000), "bmp"}};
    for (const Made &m : made) {
        Picture picture;
        picture.name = m.name;
        picture.path = folder.filePath(QString::fromLatin1(m.name) + QLatin1Char('.') + QLatin1String(m.format));
        const bool written = std::strcmp(m.format, "bmp") == 0
            ? writeGreyBmp(picture.path, m.size)
            : writeWithQt(picture.path, photo(m.size, std::strcmp(m.format, "png") == 0), m.format,
                          std::strcmp(m.format, "jpeg") == 0);
        if (!written) {
            std::fprintf(stderr, "could not write %s\n", m.name);
            return 1;
        }
        picture.bytes = QFileInfo(picture.path).size();
        std::printf("%s: %dx%d, %.1f MB\n", m.name, m.size.width(), m.size.height(), picture.bytes / 1e6);
        g_pictures.push_back(picture);
        registerPicture(picture);
    }

    BenchSummary summary(argc, argv, kRepetitions);
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const Picture &picture : g_pictures) {
        const std::string n = "/iterations:1/manual_time";
        const std::string ours = figureName(picture, "ours") + n;
        const std::string qt = figureName(picture, "qt") + n;
        summary.setClock(ours, "CPU");
        summary.setClock(qt, "CPU");
        summary.addRow(picture.name + ", Qt", qt);
        summary.addRow(picture.name + ", ours", ours, "Qt's scaled read", qt);
    }
    summary.printSummary("A picture decoded for a card (160 x 120) from its file: the worker thread's CPU time");

    std::printf("\nPeak memory the decode added to the process, MB (median of %d; each repetition)%s\n", kRepetitions,
                g_peakResets ? "" : " -- the peak could not be set back: figures are upper bounds");
    std::printf("%-26s %10s %10s %7s   %s\n", "picture", "ours", "Qt", "ratio", "ours / Qt, each");
    std::vector<std::string> goals;
    for (const Picture &picture : g_pictures) {
        std::vector<double> ours, qt;
        std::string each;
        for (const Cost &c : g_costs[figureName(picture, "ours")])
            ours.push_back(c.peakMb);
        for (const Cost &c : g_costs[figureName(picture, "qt")])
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
        std::printf("%-26s %10.1f %10.1f %7s   %s (file %.1f MB)\n", picture.name.c_str(), o, q, ratio, each.c_str(),
                    picture.bytes / 1e6);
        const double cpuOurs = BenchSummary::medianOf(cpuOf(figureName(picture, "ours")));
        const double cpuQt = BenchSummary::medianOf(cpuOf(figureName(picture, "qt")));
        goals.push_back(picture.name + ": CPU " + fixed(cpuOurs / cpuQt) + "x Qt's (goal " + fixed(kCpuGoal)
                        + "x: " + (cpuOurs <= kCpuGoal * cpuQt ? "met" : "missed") + "), peak "
                        + fixed(o) + " MB against " + fixed(q) + " MB (goal: within " + fixed(kMemoryGoal)
                        + "x of Qt's or " + fixed(kMemorySlackMb) + " MB more: "
                        + (o <= std::max(kMemoryGoal * q, q + kMemorySlackMb) ? "met" : "missed") + ")");
    }
    for (const std::string &goal : goals)
        std::printf("%s\n", goal.c_str());
    std::printf("load average at the end %.2f\n", BenchSummary::loadAverage());
    return 0;
}
