// Exporting events to .xlsx: "Export All" of the event list over the stored
// events (TAVREX_BENCH_EVENTS="25000,100000" by default, both sizes in one run), the operator's whole path (the events read from the alarm
// store page by page and copied, names of types and channels looked up,
// texts converted, rows split into sheets when full), beside libxlsxwriter
// writing the same cells straight from prepared UTF-8 texts, with the same
// options, in the same run. The writer alone is measured too. The ratio
// column is each time over the direct writing's. Each figure is per event, so
// it should not grow with the events.

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceDBInfo.h"
#include "EventDBInfo.h"
#include "EventExport.h"
#include "EventTexts.h"
#include "GroupDBInfo.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "LeftEventListWidget.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kTypes[] = {2, 3, 4, 5, 20, 22, 50, 151};

std::vector<EventDBInfo> g_events;
// The same cells as texts, prepared once for the direct writing.
std::vector<std::vector<std::string>> g_cells;

void addInstallation()
{
    for (int dev = 1; dev <= 16; ++dev) {
        DeviceDBInfo device;
        device.deviceId = dev;
        device.name = QStringLiteral("Encoder %1").arg(dev);
        device.ip = QStringLiteral("127.0.0.%1").arg(dev + 10);
        device.devclass = 1;
        device.videoInNum = 16;
        device.alarmInNum = 4;
        CDevManager::instance()->AddDevice(device, true);
        GroupDBInfo group;
        group.groupId = dev;
        group.name = device.name;
        for (int way = 1; way <= 16; ++way) {
            ChannelDBInfo ch;
            ch.myGroup = dev;
            ch.myDevice = dev;
            ch.waynum = way;
            ch.style = 1;
            ch.name = QStringLiteral("大门 camera %1-%2").arg(dev).arg(way);
            group.channelMap[dev].append(ch);
        }
        for (int way = 1; way <= 4; ++way) {
            ChannelDBInfo ch;
            ch.myGroup = dev;
            ch.myDevice = dev;
            ch.waynum = way;
            ch.style = 2;
            ch.name = QStringLiteral("Door %1-%2").arg(dev).arg(way);
            group.channelMap[dev].append(ch);
        }
        CDevManager::instance()->AddGroup(group);
    }
}

void makeEvents(int count)
{
    const QDateTime start(QDate(2024, 5, 1), QTime(0, 0));
    g_events.resize(size_t(count));
    g_cells.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        EventDBInfo &e = g_events[size_t(i)];
        e.id = i + 1;
        e.alarmtype = kTypes[i % 8];
        e.alarmsubtype = e.alarmtype;
        e.alarmlevel = 1 + i % 4;
        e.dev = 1 + i % 16;
        e.chan = 1 + (i / 16) % 4;
        e.dealresult = (i % 3 == 0) ? 1001 : 0;
        setStoreText(e.alarmtime, start.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        if (i % 5 == 0)
            setStoreText(e.dealview, QStringLiteral("checked by the guard on duty, nothing found #%1").arg(i));
        g_cells[size_t(i)] = {
            e.alarmtime,
            EventTexts::alarmTypeName(e.alarmtype).toStdString(),
            EventExport::levelWord(e.alarmlevel).toStdString(),
            EventTexts::channelName(e.dev, e.chan, e.alarmtype).toStdString(),
            EventExport::statusWord(e.dealresult).toStdString(),
            e.dealview,
        };
    }
}

void BM_DirectXlsxwriter(benchmark::State &state)
{
    const std::string path = QDir::current().filePath(QStringLiteral("direct.xlsx")).toStdString();
    for (auto _ : state) {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        worksheet_set_column(sheet, 1, 1, 20, nullptr);
        worksheet_set_column(sheet, 4, 4, 20, nullptr);
        worksheet_set_row(sheet, 0, 20, nullptr);
        const char *header[] = {"Order", "Time", "Event", "Level", "Channel", "Status", "Mark"};
        for (int c = 0; c < 7; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), header[c], nullptr);
        lxw_row_t row = 1;
        for (const std::vector<std::string> &cells : g_cells) {
            worksheet_set_row(sheet, row, 20, nullptr);
            worksheet_write_number(sheet, row, 0, double(row), nullptr);
            for (size_t c = 0; c < cells.size(); ++c)
                worksheet_write_string(sheet, row, lxw_col_t(c + 1), cells[c].c_str(), nullptr);
            ++row;
        }
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("direct writing failed");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g_cells.size()));
}

// The events from the index from on as the store keeps them, every one
// marked, so that the list's first view holds them all; written straight into
// "db_alarm.db".
bool storeEvents(size_t from)
{
    SqlEventDatabase::instance();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_alarm.db"));
        ok = db.open() && db.transaction();
        QSqlQuery query(db);
        ok = ok && query.prepare(QStringLiteral(
                       "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, "
                       "dealstate, dealresult, deal_man, link_info, dealview, favorate, marked) "
                       "values (?, ?, ?, ?, ?, ?, 0, ?, '', '', ?, 0, 1)"));
        for (size_t i = from; ok && i < g_events.size(); ++i) {
            const EventDBInfo &e = g_events[i];
            query.addBindValue(QString::fromUtf8(e.alarmtime));
            query.addBindValue(e.alarmtype);
            query.addBindValue(e.alarmsubtype);
            query.addBindValue(e.alarmlevel);
            query.addBindValue(e.dev);
            query.addBindValue(e.chan - 1);
            query.addBindValue(e.dealresult);
            query.addBindValue(QString::fromUtf8(e.dealview));
            ok = query.exec();
        }
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return ok;
}

// "Export All" as the operator's click runs it, over the list's first view.
void BM_ExportAll(benchmark::State &state)
{
    const QString path = QDir::current().filePath(QStringLiteral("all.xlsx"));
    LeftEventListWidget list;
    list.reloadEventList();
    int answered = 0;
    QString told;
    const ZMessageBox::Responder previous = ZMessageBox::setResponder([&](const QString &text, int, const QString &) {
        ++answered;
        told = text;
        return int(ZMessageBox::Ok);
    });
    for (auto _ : state)
        list.exportAll(path);
    ZMessageBox::setResponder(previous);
    if (answered != int(state.iterations()) || told != QStringLiteral("Succeed to export!"))
        state.SkipWithError(told.toUtf8().constData());
    state.SetItemsProcessed(state.iterations() * int64_t(g_events.size()));
}

// The writer alone, over the events already in memory.
void BM_EventExport(benchmark::State &state)
{
    const QString path = QDir::current().filePath(QStringLiteral("export.xlsx"));
    QList<const EventDBInfo *> records;
    records.reserve(int(g_events.size()));
    for (const EventDBInfo &e : g_events)
        records << &e;
    for (auto _ : state) {
        QString error;
        if (!EventExport::write(path, records, 20, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(records.size()));
}

// The benchmarks over the events as they are now, named after their number.
void registerAt(int events)
{
    const std::string n = "/" + std::to_string(events);
    benchmark::RegisterBenchmark(("BM_DirectXlsxwriter" + n).c_str(), BM_DirectXlsxwriter)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark(("BM_EventExport" + n).c_str(), BM_EventExport)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark(("BM_ExportAll" + n).c_str(), BM_ExportAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    CDevManager::setLogoutGraceMs(0);
    addInstallation();
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_EVENTS", 25000, 100000);

    BenchSummary summary(argc, argv);
    const char *names[] = {"BM_DirectXlsxwriter", "BM_EventExport", "BM_ExportAll"};
    for (const int events : {sizes.first, sizes.second}) {
        const size_t stored = g_events.size();
        makeEvents(events);
        if (!storeEvents(stored)) {
            std::fprintf(stderr, "could not store the events\n");
            return 1;
        }
        benchmark::ClearRegisteredBenchmarks();
        registerAt(events);
        benchmark::RunSpecifiedBenchmarks(&summary);
        const std::string n = "/" + std::to_string(events) + "/iterations:5";
        const std::string of = ", " + std::to_string(events) + " events";
        const std::string direct = names[0] + n;
        summary.addRow("libxlsxwriter, same cells" + of, direct);
        summary.addRow("the export's writer alone" + of, names[1] + n, "libxlsxwriter", direct);
        summary.addRow("Export All, the operator's whole path" + of, names[2] + n, "libxlsxwriter", direct);
    }
    // Per event: the same work at any number of events.
    for (const char *name : names)
        summary.addGrowthRow(std::string(name + 3) + " (per event)",
                             name + ("/" + std::to_string(sizes.first) + "/iterations:5"),
                             name + ("/" + std::to_string(sizes.second) + "/iterations:5"), sizes.first,
                             sizes.second, 1.0);
    summary.printSummary("Event export");

    g_events.clear();
    SqlEventDatabase::release();
    CDevManager::release();
    CCommon::release();
    return 0;
}
