// The person page of the face-library tab over a library of 10,000 persons:
// one page turn (Next) with 16 and with 100 persons a page, beside the query
// of all 10,000 through the module run directly (what a search costs before
// any row is built).

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "FacePageBar.h"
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
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kBox = 40;
constexpr int kPersons = 10000;

QByteArray g_libId;
PersonInformationManage *g_page = nullptr;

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
    LogicMdlTest::clearDeliveryLog();
    CCommon::instance()->LoginDevice(box, true);
    const bool ok = LogicMdlTest::waitForDeliveries(1, 5000, LM_DEVICE_LOGIN);
    pumpAll();
    return ok;
}

// A library of kPersons persons, loaded from a ".face" file of the box's own
// format (the persons without pictures).
bool fillLibrary()
{
    KORNET_FACE_LIBRARY library;
    std::memset(&library, 0, sizeof library);
    FaceText::setGbk(library.szLibName, QStringLiteral("Bench"));
    if (CCommon::instance()->AddFaceLibrary(kBox, &library, library.szLibId, 32) < 0)
        return false;
    g_libId = QByteArray(library.szLibId);
    QByteArray file("KFLX");
    file += QByteArray(4, '\0');
    qToLittleEndian<qint32>(kPersons, file.data() + 4);
    for (int i = 0; i < kPersons; ++i) {
        KORNET_FACE_PERSON p;
        std::memset(&p, 0, sizeof p);
        std::snprintf(p.szName, sizeof p.szName, "Person %05d", i);
        p.nSex = 1 + i % 2;
        p.nAge = 18 + i % 60;
        file += QByteArray(reinterpret_cast<const char *>(&p), sizeof p);
        file += QByteArray(16, '\0');   // four free face slots
    }
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("bench.face"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return false;
    out.close();
    KORNET_FACELIB_TRANSFER request;
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.szLibId, library.szLibId, sizeof request.szLibId);
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(request.szFilePath, encoded.constData(), size_t(encoded.size()));
    const int task = CCommon::instance()->StartFaceLibImport(kBox, &request);
    if (task <= 0 || CCommon::instance()->ImportFaceLibData(kBox, task, 1) < 0)
        return false;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 30000) {
        int n = 0;
        for (const QByteArray &p : LogicMdlTest::facePersons(QString::number(kBox)))
            n += QByteArray(p.constData()) == g_libId ? 1 : 0;
        if (n == kPersons)
            return true;
        QThread::msleep(50);
    }
    return false;
}

void BM_QueryDirectly(benchmark::State &state)
{
    std::unique_ptr<KORNET_FACE_PERSON[]> buffer(new KORNET_FACE_PERSON[PersonInformationManage::kCapacity]());
    KORNET_FACE_PERSON_COND condition;
    std::memset(&condition, 0, sizeof condition);
    std::memcpy(condition.szLibId, g_libId.constData(), size_t(g_libId.size()));
    int count = 0;
    for (auto _ : state) {
        CCommon::instance()->QueryPersons(kBox, &condition, buffer.get(), PersonInformationManage::kCapacity, &count);
        benchmark::DoNotOptimize(count);
    }
    if (count != kPersons)
        state.SkipWithError("the library does not hold every person");
}

void BM_PageTurn(benchmark::State &state)
{
    FacePageBar *bar = g_page->pageBar();
    bar->perPageField()->setText(QString::number(state.range(0)));
    g_page->slotBtnClickedSearch();
    if (g_page->resultCount() != kPersons)
        state.SkipWithError("the search did not find every person");
    for (auto _ : state) {
        if (bar->currentPage() == bar->pageCount())
            bar->firstButton()->click();
        bar->nextButton()->click();
        // The rows are laid out and painted before the turn counts as done.
        QCoreApplication::processEvents();
        g_page->repaint();
    }
    state.counters["rows"] = g_page->table()->rowCount();
}

BENCHMARK(BM_QueryDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurn)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    LogicMdlTest::setAutoAlarmInterval(0);
    AlarmSubscribeManage::instance();
    if (!logIn() || !fillLibrary()) {
        std::fprintf(stderr, "the face-match box could not be prepared\n");
        return 1;
    }
    PersonInformationManage page;
    page.resize(1100, 700);
    page.show();
    std::vector<KORNET_FACE_LIBRARY> libraries(64);
    int count = 0;
    CCommon::instance()->GetFaceLibraries(kBox, libraries.data(), 64, &count, 3500);
    page.setDeviceLibraries(kBox, libraries.data(), count);
    page.libraryBox()->setCurrentIndex(page.libraryBox()->findText(QStringLiteral("Bench")));
    g_page = &page;

    BenchSummary summary(argc, argv);
    const std::string baseline = "query of 10,000 run directly";
    summary.addRow("query of 10,000 persons, run directly", "BM_QueryDirectly");
    summary.addRow("page turn, 16 persons a page", "BM_PageTurn/16", baseline, "BM_QueryDirectly");
    summary.addRow("page turn, 100 persons a page", "BM_PageTurn/100", baseline, "BM_QueryDirectly");
    summary.run("The person page over 10,000 persons");

    g_page = nullptr;
    CDevManager::release();
    DeviceDatabase::release();
    AlarmSubscribeManage::release();
    CCommon::release();
    GlobalDataCenter::release();
    benchmark::Shutdown();
    return 0;
}
