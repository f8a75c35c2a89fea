// The person page of the face-library tab over a library of persons
// (TAVREX_BENCH_PERSONS="2500,10000" by default, a library of each size): one
// page turn (Next) with 16 and with 100 persons a page, beside the same work
// done plainly: the page's persons (from the same search result) written into
// a plain table of as many rows, laid out and painted. The search itself, the
// query of the whole library through the module, is shown alone. A page turn
// is the same work at both sizes; the growth factors show what grows.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "PageBar.h"
#include "FaceText.h"
#include "GlobalDataCenter.h"
#include "KORNET_FACELIB_TRANSFER.h"
#include "KORNET_FACE_LIBRARY.h"
#include "KORNET_FACE_PERSON.h"
#include "KORNET_FACE_PERSON_COND.h"
#include "LayoutPushButton.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "PersonInfoTable.h"
#include "PersonInformationManage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The device id that the login, the library calls and the direct queries all pass, so that each of
// them reaches the same box.
constexpr int kBox = 40;

// The library of the size being measured and its persons.
int g_persons = 0;
// Set by fillLibrary() for the size in hand and cut at the first zero byte. The benchmarks copy it
// into their zeroed search conditions, so they query the library filled last.
QByteArray g_libId;
// Not owned: it points at the page on main()'s stack, because the registered benchmarks are plain
// functions that receive nothing but their state.
PersonInformationManage *g_page = nullptr;

// Alternates the notice queue with the Qt event loop, since handling one can give the other new
// work. The number of rounds is fixed, so it returns even if something keeps posting.
void pumpAll()
{
    for (int i = 0; i < 50; ++i) {
        CCommon::instance()->ProcessNotice();
        QCoreApplication::processEvents();
    }
}

bool logIn()
{
    DeviceDBInfo box;
    box.deviceId = kBox;
    box.name = QStringLiteral("Face-match box");
    box.ip = QStringLiteral("127.0.0.100");
    box.port = 8000;
    box.user = QStringLiteral("admin");
    box.passwd = QStringLiteral("admin123");
    box.manufactory = 1;
    box.addingMode = 1;
    box.devclass = 3;
    CDevManager::instance()->AddDevice(box, true);
    // Cleared before the login starts, so that the wait below can only be satisfied by this
    // login's delivery.
    LogicMdlTest::clearDeliveryLog();
    CCommon::instance()->LoginDevice(box, true);
    const bool ok = LogicMdlTest::waitForDeliveries(1, 5000, LM_DEVICE_LOGIN);
    // The wait only sees the delivery arrive; its handling on this thread happens here, before a
    // library is added to the box.
    pumpAll();
    return ok;
}

// Used both to create the library and to find its entry in the page's combo box, so the two texts
// cannot drift apart.
QString libraryName(int persons)
{
    return QStringLiteral("Bench %1").arg(persons);
}

// A library of persons, loaded from a ".face" file of the box's own format
// (the persons without pictures).
bool fillLibrary(int persons)
{
    g_persons = persons;
    KORNET_FACE_LIBRARY library;
    std::memset(&library, 0, sizeof library);
    FaceText::setGbk(library.szLibName, libraryName(persons));
    // The last two arguments are the buffer for the new library's id and its size: the id comes
    // back in the same struct that carried the name in.
    if (CCommon::instance()->AddFaceLibrary(kBox, &library, library.szLibId, 32) < 0)
        return false;
    g_libId = QByteArray(library.szLibId);
    // The file starts with four letters and a little-endian count, then the person records from
    // byte 8. For 2500 persons the count bytes are C4 09 00 00.
    QByteArray file("KFLX");
    file += QByteArray(4, '\0');
    qToLittleEndian<qint32>(persons, file.data() + 4);
    for (int i = 0; i < persons; ++i) {
        KORNET_FACE_PERSON p;
        // Zeroed because the struct goes into the file byte for byte, padding included, and the
        // fields not set here must read as empty.
        std::memset(&p, 0, sizeof p);
        std::snprintf(p.szName, sizeof p.szName, "Person %05d", i);
        // Varies the persons predictably: sex alternates between 1 and 2, age runs from 18 to 77
        // and starts over. Person 61 gets sex 2 and age 19.
        p.nSex = 1 + i % 2;
        p.nAge = 18 + i % 60;
        file += QByteArray(reinterpret_cast<const char *>(&p), sizeof p);
        file += QByteArray(16, '\0');   // four free face slots
    }
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("bench.face"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return false;
    // Closed before the import is asked for, since the end of the data may still sit in QFile's
    // buffer until then.
    out.close();
    KORNET_FACELIB_TRANSFER request;
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.szLibId, library.szLibId, sizeof request.szLibId);
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(request.szFilePath, encoded.constData(), size_t(encoded.size()));
    const int task = CCommon::instance()->StartFaceLibImport(kBox, &request);
    if (task <= 0 || CCommon::instance()->ImportFaceLibData(kBox, task, 1) < 0)
        return false;
    // The import calls returning does not mean the persons are stored, so the box's content is
    // polled every 50 ms, for up to 30 seconds.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 30000) {
        int n = 0;
        // Counts this library's persons only: the second size is filled into a box that still
        // holds the first library. Rebuilding the array from constData() cuts it at the first zero
        // byte, as was done for g_libId, so padding cannot spoil the comparison.
        for (const QByteArray &p : LogicMdlTest::facePersons(QString::number(kBox)))
            n += QByteArray(p.constData()) == g_libId ? 1 : 0;
        if (n == persons)
            return true;
        QThread::msleep(50);
    }
    return false;
}

void BM_QueryDirectly(benchmark::State &state)
{
    // Allocated once, outside the timed loop, and for the page's full capacity, so the query has
    // the same room whatever the library's size.
    std::unique_ptr<KORNET_FACE_PERSON[]> buffer(new KORNET_FACE_PERSON[PersonInformationManage::kCapacity]());
    KORNET_FACE_PERSON_COND condition;
    std::memset(&condition, 0, sizeof condition);
    std::memcpy(condition.szLibId, g_libId.constData(), size_t(g_libId.size()));
    int count = 0;
    for (auto _ : state) {
        CCommon::instance()->QueryPersons(kBox, &condition, buffer.get(), PersonInformationManage::kCapacity, &count);
        benchmark::DoNotOptimize(count);
    }
    // Checked after the loop, on the last count: a query that found too few or too many persons is
    // reported as an error, not as a time.
    if (count != g_persons)
        state.SkipWithError("the library does not hold every person");
}

// The floor of a page turn: the next page's texts into a plain table that
// already has its rows, then laid out and painted.
void BM_PlainTablePage(benchmark::State &state)
{
    const int perPage = int(state.range(0));
    std::unique_ptr<KORNET_FACE_PERSON[]> persons(new KORNET_FACE_PERSON[PersonInformationManage::kCapacity]());
    KORNET_FACE_PERSON_COND condition;
    std::memset(&condition, 0, sizeof condition);
    std::memcpy(condition.szLibId, g_libId.constData(), size_t(g_libId.size()));
    int count = 0;
    // Queried once before the loop, so the floor holds no search time.
    CCommon::instance()->QueryPersons(kBox, &condition, persons.get(), PersonInformationManage::kCapacity, &count);
    if (count < perPage) {
        state.SkipWithError("the library does not hold every person");
        return;
    }
    QTableWidget table(perPage, 8);
    table.resize(1100, 600);
    // The items are made up front; the timed loop only changes their texts, as the floor is meant
    // to exclude building rows.
    for (int row = 0; row < perPage; ++row) {
        for (int column = 0; column < 8; ++column)
            table.setItem(row, column, new QTableWidgetItem);
    }
    table.show();
    int first = 0;
    for (auto _ : state) {
        // Steps to the next full page, or back to the start when there is none, so that
        // persons[first + row] stays below count. With 2500 persons at 16 a page the last start is
        // 2480, since 2480 + 32 exceeds 2500; the four persons left over are not shown.
        first = first + 2 * perPage > count ? 0 : first + perPage;
        for (int row = 0; row < perPage; ++row) {
            const KORNET_FACE_PERSON &person = persons[first + row];
            table.item(row, 0)->setData(Qt::UserRole, FaceText::id(person.szPersonId));
            const QString texts[] = {FaceText::gbk(person.szName), FaceText::sexText(person.nSex),
                                     QString::number(person.nAge), FaceText::gbk(person.szIdType),
                                     FaceText::gbk(person.szIdNumber), QString::number(person.nFaceCount)};
            // Column 0 carries only the id as user data, so texts[0] belongs to column 1; column 7
            // stays blank.
            for (int column = 1; column <= 6; ++column)
                table.item(row, column)->setText(texts[column - 1]);
        }
        QCoreApplication::processEvents();
        table.repaint();
    }
}

// Searches once, untimed, and then times clicks on Next. The page must already have the library
// selected and be visible, which main() sees to, or there would be no rows to turn or nothing to
// paint.
void BM_PageTurn(benchmark::State &state)
{
    PageBar *bar = g_page->pageBar();
    // Set before the search, so that its result is paged at this size from the start.
    bar->perPageField()->setText(QString::number(state.range(0)));
    g_page->slotBtnClickedSearch();
    // An error set before the loop keeps it from running at all, so no return is needed here.
    if (g_page->resultCount() != g_persons)
        state.SkipWithError("the search did not find every person");
    for (auto _ : state) {
        // Goes back to the first page so that Next always has a page to turn to. The iteration
        // that wraps is timed with both clicks; with 25 pages that is one in 24, as it ends on
        // page 2.
        if (bar->currentPage() == bar->pageCount())
            bar->firstButton()->click();
        bar->nextButton()->click();
        // The rows are laid out and painted before the turn counts as done.
        QCoreApplication::processEvents();
        g_page->repaint();
    }
    // Read once after the last turn, so it tells the rows of the page the run ended on, not an
    // average.
    state.counters["rows"] = g_page->table()->rowCount();
}

// The benchmarks over the library of persons, named after its size.
void registerAt(int persons)
{
    // The library adds each Arg to the name, giving for instance "BM_PageTurn/2500/16". main()
    // builds the same strings for its rows, so a change here must be made there too.
    const std::string n = "/" + std::to_string(persons);
    benchmark::RegisterBenchmark(("BM_QueryDirectly" + n).c_str(), BM_QueryDirectly)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_PlainTablePage" + n).c_str(), BM_PlainTablePage)
        ->Arg(16)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_PageTurn" + n).c_str(), BM_PageTurn)
        ->Arg(16)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    LogicMdlTest::setAutoAlarmInterval(0);
    AlarmSubscribeManage::instance();
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_PERSONS", 2500, 10000);
    if (!logIn()) {
        std::fprintf(stderr, "the face-match box could not be prepared\n");
        return 1;
    }
    PersonInformationManage page;
    page.resize(1100, 700);
    page.show();
    g_page = &page;

    BenchSummary summary(argc, argv);
    // Each size is filled, selected on the page, registered and run before the next one, because
    // the globals describe one library at a time.
    for (const int persons : {sizes.first, sizes.second}) {
        if (!fillLibrary(persons)) {
            std::fprintf(stderr, "the library of %d persons could not be filled\n", persons);
            return 1;
        }
        std::vector<KORNET_FACE_LIBRARY> libraries(64);
        int count = 0;
        // Fetched again after each fill, so that the page's combo box has an entry for the new
        // library before it is looked up by name.
        CCommon::instance()->GetFaceLibraries(kBox, libraries.data(), 64, &count, 3500);
        page.setDeviceLibraries(kBox, libraries.data(), count);
        page.libraryBox()->setCurrentIndex(page.libraryBox()->findText(libraryName(persons)));
        // Without this the second pass would run the first size's benchmarks again, under their
        // old names but over the new library.
        benchmark::ClearRegisteredBenchmarks();
        registerAt(persons);
        benchmark::RunSpecifiedBenchmarks(&summary);
        const std::string n = "/" + std::to_string(persons);
        const std::string of = " of " + std::to_string(persons);
        summary.addRow("query of the library" + of + ", run directly", "BM_QueryDirectly" + n);
        summary.addRow("page turn, 16 a page" + of, "BM_PageTurn" + n + "/16", "plain table, same 16 rows",
                       "BM_PlainTablePage" + n + "/16");
        summary.addRow("page turn, 100 a page" + of, "BM_PageTurn" + n + "/100", "plain table, same 100 rows",
                       "BM_PlainTablePage" + n + "/100");
    }
    // The growth rows need figures of both sizes, so they wait until the loop is done; the one
    // summary has collected both runs.
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    summary.addGrowthRow("query of the library", "BM_QueryDirectly" + small, "BM_QueryDirectly" + large,
                         sizes.first, sizes.second);
    // A page turn is the same work at any size of the library.
    for (const char *perPage : {"/16", "/100"})
        summary.addGrowthRow(std::string("page turn, ") + (perPage + 1) + " a page", "BM_PageTurn" + small + perPage,
                             "BM_PageTurn" + large + perPage, sizes.first, sizes.second, 1.0);
    summary.printSummary("The person page over a library of persons");

    // BM_PageTurn uses this pointer unchecked, so no benchmark may run from here on.
    g_page = nullptr;
    CDevManager::release();
    DeviceDatabase::release();
    AlarmSubscribeManage::release();
    CCommon::release();
    GlobalDataCenter::release();
    benchmark::Shutdown();
    return 0;
}
