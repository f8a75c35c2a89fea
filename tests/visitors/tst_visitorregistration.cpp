// The access registration page: captures in, comparison out, the answer
// shown and recorded, the configured gate opened and closed, the manual
// release through its dialog; the page laid out whole from a 1024-pixel
// window up.

#include "PicturesLoading.h"
#include "VisitorFixture.h"

#include "AccessOperatorWidget.h"
#include "AccessRegisterWidget.h"
#include "MatchResultWidget.h"
#include "MessageCenter.h"
#include "OutsidePictures.h"
#include "PersonalInfoWidget.h"
#include "RefuseAccessWidget.h"
#include "RegisterIcon.h"
#include "TextFit.h"
#include "VisitorCaptureWidget.h"
#include "VisitorRegisterListWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "TestMain.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>

#include <memory>
#include <thread>

using namespace VisitorTest;
using Candidates = QList<QPair<int, int>>;

class tst_VisitorRegistration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void answerIsShownRecordedAndLetThrough_data();
    void answerIsShownRecordedAndLetThrough();
    void resultColourTellsPassFromRefusal_data();
    void resultColourTellsPassFromRefusal();
    void captureTimeReadsAsADateAndATime();
    void pictureBytesGiveTheFeatureAndAreKept();
    void oneComparisonAtATimeUntilItTimesOut();
    void manualReleaseRecordsAndOpensTheGate_data();
    void manualReleaseRecordsAndOpensTheGate();
    void refusalAndCancelRecordNothing();
    void listKeepsTheNewestTwentyCaptures();
    void capturesAreKeptAtTheSizeShown_data();
    void capturesAreKeptAtTheSizeShown();
    void capturesAreKeptAtTheFaceSizeUpright_data();
    void capturesAreKeptAtTheFaceSizeUpright();
    void refusedCapturesShowThePlaceholder_data();
    void refusedCapturesShowThePlaceholder();
    void libraryPicturesFromOutside_data();
    void libraryPicturesFromOutside();
    void layoutZeroIgnoresCapturesAndAnswers();
    void pageIsWholeInItsWindow_data();
    void pageIsWholeInItsWindow();

private:
    void makePage();
    bool pump(const std::function<bool()> &done, int timeoutMs = 20000)
    {
        return CoreOpsFixture::pumpUntil(done, timeoutMs);
    }
    // The captures dispatched so far were read on the picture worker, and
    // their features taken on the page's.
    bool capturesRead()
    {
        return pump([this] { return page->capturesWaiting() == 0 && page->featuresWaiting() == 0; });
    }

    CoreOpsFixture f;
    std::unique_ptr<VisitorRegisterWidget> page;
    QString photoA, photoB;
};

void tst_VisitorRegistration::initTestCase()
{
    f.start();
    writeConfig({{QStringLiteral("system/syslayout"), 1}, {QStringLiteral("system/passtip"), 0}});
    photoA = f.path(QStringLiteral("a.png"));
    photoB = f.path(QStringLiteral("b.png"));
    QVERIFY(face(1).save(photoA));
    QVERIFY(face(2).save(photoB));
    SqlVisitorDatabase::instance();
    SqlLogDatabase::instance();
    QVERIFY(fileGuest(5, QStringLiteral("Ann Guest"), 1, photoA));
    QVERIFY(fileGuest(6, QStringLiteral("Bob Black"), -1, photoB));
    makePage();
}

void tst_VisitorRegistration::makePage()
{
    page.reset();
    page = std::make_unique<VisitorRegisterWidget>();
    page->resize(1200, 700);
    page->show();
}

void tst_VisitorRegistration::init()
{
    LogicMdlTest::resetScripts();
    writeConfig({{QStringLiteral("system/gatedevice"), kGate}});
    LogicMdlTest::clearCommandLog();
    clearVisits();
}

void tst_VisitorRegistration::cleanupTestCase()
{
    page.reset();
    SqlVisitorDatabase::release();
    SqlLogDatabase::release();
    f.stop();
}

// The best candidate decides: found and above 80 is a match; a black-listed
// guest is shown, refused and recorded as such; anything else opens nothing.
void tst_VisitorRegistration::answerIsShownRecordedAndLetThrough_data()
{
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<int>("gate");               // "system/gatedevice"
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("name");           // on the card
    QTest::addColumn<int>("passReason");         // of the visit row; 0: none
    QTest::addColumn<bool>("opens");

    using C = QList<QPair<int, int>>;
    QTest::newRow("score 90 opens the configured gate")
        << C{{5, 90}} << kGate << "Audit through, please release!" << "Ann Guest" << 1 << true;
    QTest::newRow("score 81 is a match") << C{{5, 81}} << kGate << "Audit through, please release!"
                                         << "Ann Guest" << 1 << true;
    QTest::newRow("score 80 is not") << C{{5, 80}} << kGate << "No record was found!" << "" << 0 << false;
    QTest::newRow("best of several, first of a tie")
        << C{{6, 20}, {5, 95}, {6, 95}} << kGate << "Audit through, please release!" << "Ann Guest" << 1 << true;
    QTest::newRow("unknown person") << C{{77, 99}} << kGate << "No record was found!" << "" << 0 << false;
    QTest::newRow("no candidate") << C{} << kGate << "No pass,please manually release!" << "" << 0 << false;
    QTest::newRow("black list is refused") << C{{6, 88}} << kGate << "BLACK!" << "Bob Black" << 4 << false;
    QTest::newRow("no gate configured opens nothing")
        << C{{5, 90}} << 0 << "Audit through, please release!" << "Ann Guest" << 1 << false;
}

void tst_VisitorRegistration::answerIsShownRecordedAndLetThrough()
{
    QFETCH(Candidates, candidates);
    QFETCH(int, gate);
    QFETCH(QString, result);
    QFETCH(QString, name);
    QFETCH(int, passReason);
    QFETCH(bool, opens);
    writeConfig({{QStringLiteral("system/gatedevice"), gate}});

    MatchResultWidget *match = page->matchWidget();
    match->setResultText(QString());
    answerComparison(candidates);
    QVERIFY(pump([&] { return !match->resultLabel()->text().isEmpty(); }));
    QCOMPARE(match->resultLabel()->text(), result);
    QCOMPARE(match->personCard()->nameText(), name);
    if (!name.isEmpty())
        QVERIFY(match->personCard()->memoText().startsWith(QStringLiteral("similarity:%")));

    const QList<VisitRow> rows = visits();
    QCOMPARE(rows.size(), passReason ? 1 : 0);
    if (passReason) {
        QCOMPARE(rows.first().name, name);
        QCOMPARE(rows.first().passReason, passReason);
    }
    if (!opens) {
        QVERIFY(gateCommands().isEmpty());
        return;
    }
    QCOMPARE(gateCommands(), (QList<QPair<int, int>>{{kGate, 1}}));
    // The pass time later the same door closes again.
    QVERIFY(pump([] { return gateCommands().size() == 2; }, 10000));
    QCOMPARE(gateCommands().last(), qMakePair(kGate, 0));
}

void tst_VisitorRegistration::resultColourTellsPassFromRefusal_data()
{
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<bool>("passes");
    using C = QList<QPair<int, int>>;
    QTest::newRow("let through") << C{{5, 90}} << true;
    QTest::newRow("no candidate") << C{} << false;
    QTest::newRow("unknown person") << C{{77, 99}} << false;
    QTest::newRow("black list") << C{{6, 88}} << false;
}

// "No pass, please manually release!" was drawn green, the colour of a pass:
// a refusal is drawn red, a pass green, as the client's style sheet shows it.
void tst_VisitorRegistration::resultColourTellsPassFromRefusal()
{
    QFETCH(Candidates, candidates);
    QFETCH(bool, passes);
    // No gate: a pass opens nothing that would close later in another case.
    writeConfig({{QStringLiteral("system/gatedevice"), 0}});
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    MatchResultWidget *match = page->matchWidget();
    match->setResultText(QString());
    answerComparison(candidates);
    QVERIFY(pump([&] { return !match->resultLabel()->text().isEmpty(); }));
    QCoreApplication::processEvents();
    const QImage shot = match->resultLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The words' colour: the pixel farthest from the label's most common one.
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    QRgb ink = ground;
    auto distance = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
    };
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key(), ground) > distance(ink, ground))
            ink = it.key();
    const bool green = qGreen(ink) > 2 * qRed(ink) && qGreen(ink) > 2 * qBlue(ink);
    const bool red = qRed(ink) > 2 * qGreen(ink) && qRed(ink) > 2 * qBlue(ink);
    QVERIFY2(passes ? green : red, qPrintable(QStringLiteral("\"%1\" drawn in %2")
                                                  .arg(match->resultLabel()->text(), QColor(ink).name())));
    QVERIFY(pump([&] { return !page->isComparing(); }));
}

// Times read "2026:12:17:12:28:31": the capture's line and its tile show a
// date and a time as everywhere else in the client.
void tst_VisitorRegistration::captureTimeReadsAsADateAndATime()
{
    LogicMdlTest::scriptSilence(LM_VISITOR_LEAVE, QString());
    DEVICENOTICE *n = capture(52, photoA);
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());
    const QRegularExpression dateTime(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    const QString info = page->captureWidget()->infoLabel()->text();
    // In a narrow panel the time and the kind stand on lines of their own.
    QVERIFY2(QRegularExpression(QStringLiteral("^Time:\\d{4}-\\d\\d-\\d\\d\\s\\d\\d:\\d\\d:\\d\\d\\sType:"))
                 .match(info).hasMatch(),
             qPrintable(info));
    const QString tile = page->tileList()->tiles().first()->timeLabel()->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Time:") + dateTime.pattern() + QStringLiteral("$")).match(tile).hasMatch(),
             qPrintable(tile));
    LogicMdlTest::resetScripts();
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));
}

// A capture that brings only JPEG bytes is compared by the feature of its
// decoded pixels, and the picture is kept on disk.
void tst_VisitorRegistration::pictureBytesGiveTheFeatureAndAreKept()
{
    const QByteArray bytes = jpeg(face(9));
    const QString same = f.path(QStringLiteral("same.jpg"));
    {
        QFile file(same);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QByteArray expected = featureOfFile(same);
    QVERIFY(!expected.isEmpty());
    QDir(VisitorRegisterWidget::captureFolder()).removeRecursively();

    DEVICENOTICE *n = capture(153, QString(), bytes);
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());
    QVERIFY(LogicMdlTest::waitForCommands(1, 10000, LM_VISITOR_LEAVE));
    const auto sent = LogicMdlTest::commandLog(LM_VISITOR_LEAVE).first();
    QCOMPARE(sent.record.nArg1, kCamera);
    QCOMPARE(sent.attachment, expected);

    const QStringList kept = QDir(VisitorRegisterWidget::captureFolder()).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile keptFile(QDir(VisitorRegisterWidget::captureFolder()).filePath(kept.first()));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), bytes);
    QVERIFY(!page->captureWidget()->capture().isNull());
    QVERIFY(pump([&] { return !page->isComparing(); }));
}

// While a comparison is outstanding further captures are shown but not
// compared; an answer that never comes frees the page after 5 s.
void tst_VisitorRegistration::oneComparisonAtATimeUntilItTimesOut()
{
    LogicMdlTest::scriptSilence(LM_VISITOR_LEAVE, QString());
    const int tiles = page->tileList()->tiles().size();
    for (int i = 0; i < 2; ++i) {
        DEVICENOTICE *n = capture(151, photoA);
        page->dispatch(n);
        n->Release();
    }
    QVERIFY(capturesRead());
    QCOMPARE(page->tileList()->tiles().size(), qMin(tiles + 2, 20));
    QVERIFY(page->isComparing());
    QVERIFY(LogicMdlTest::waitForCommands(1, 10000, LM_VISITOR_LEAVE));
    QCOMPARE(LogicMdlTest::commandLog(LM_VISITOR_LEAVE).size(), 1);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));
    QVERIFY(clock.elapsed() >= VisitorRegisterWidget::kComparisonTimeoutMs - 1000);

    LogicMdlTest::resetScripts();
    DEVICENOTICE *n = capture(151, photoA);
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());
    QVERIFY(LogicMdlTest::waitForCommands(2, 10000, LM_VISITOR_LEAVE));
    QVERIFY(pump([&] { return !page->isComparing(); }));
    // Ann's own face: the gate opens and closes.
    QVERIFY(pump([] { return gateCommands().size() == 2; }, 10000));
}

// Through the panel's button and the dialog, as the operator does it.
void tst_VisitorRegistration::manualReleaseRecordsAndOpensTheGate_data()
{
    QTest::addColumn<int>("reason");       // index in "Pass Reason:"
    QTest::addColumn<int>("gate");
    QTest::addColumn<int>("passReason");
    QTest::newRow("foreign visitor at the gate") << 2 << kGate << 3;
    QTest::newRow("recognised by the operator") << 1 << kGate << 2;
    QTest::newRow("no gate configured still records") << 2 << 0 << 3;
}

void tst_VisitorRegistration::manualReleaseRecordsAndOpensTheGate()
{
    QFETCH(int, reason);
    QFETCH(int, gate);
    QFETCH(int, passReason);
    writeConfig({{QStringLiteral("system/gatedevice"), gate}});
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_logs"))).exec(QStringLiteral("delete from table_log"));

    AccessRegisterWidget *dialog = page->operatorWidget()->registerDialog();
    QTest::mouseClick(page->operatorWidget()->releaseButton(), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->visitorEdit()->isVisible());
    dialog->reasonBox()->setFocus();
    for (int i = 0; i < reason; ++i)
        QTest::keyClick(dialog->reasonBox(), Qt::Key_Down);
    QCOMPARE(dialog->reasonBox()->currentIndex(), reason);
    if (reason == 2) {
        QVERIFY(dialog->visitorEdit()->isVisible());
        QTest::keyClicks(dialog->visitorEdit(), QStringLiteral("Carl Outside"));
        QTest::keyClicks(dialog->employeeEdit(), QStringLiteral("Dora Host"));
        QTest::keyClicks(dialog->visitReasonEdit(), QStringLiteral("meeting"));
    } else {
        QVERIFY(dialog->memoEdit()->isVisible());
        QTest::keyClicks(dialog->memoEdit(), QStringLiteral("known face"));
    }
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->reasonBox()->currentIndex(), 0);
    QVERIFY(dialog->visitorEdit()->text().isEmpty());

    const QList<VisitRow> rows = visits();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().passReason, passReason);
    QCOMPARE(rows.first().visitReason, reason == 2 ? QStringLiteral("meeting") : QStringLiteral("known face"));
    if (reason == 2) {
        QCOMPARE(rows.first().name, QStringLiteral("Carl Outside"));
        QCOMPARE(rows.first().tovistorName, QStringLiteral("Dora Host"));
    }
    QSqlQuery log(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    QVERIFY(log.exec(QStringLiteral("select type, devid from table_log")));
    QVERIFY(log.next());
    QCOMPARE(log.value(0).toInt(), int(SqlLogDatabase::LogManualRelease));
    QCOMPARE(log.value(1).toInt(), gate);
    QVERIFY(!log.next());

    if (gate == 0) {
        QVERIFY(gateCommands().isEmpty());
        return;
    }
    QCOMPARE(gateCommands(), (QList<QPair<int, int>>{{kGate, 1}}));
    // The setting changes before the close: the door that opened closes.
    writeConfig({{QStringLiteral("system/gatedevice"), 99}});
    QVERIFY(pump([] { return gateCommands().size() == 2; }, 10000));
    QCOMPARE(gateCommands().last(), qMakePair(kGate, 0));
}

void tst_VisitorRegistration::refusalAndCancelRecordNothing()
{
    RefuseAccessWidget *refuse = page->operatorWidget()->refuseDialog();
    QTest::mouseClick(page->operatorWidget()->rejectButton(), Qt::LeftButton);
    QVERIFY(refuse->isVisible());
    QTest::keyClicks(refuse->reasonEdit(), QStringLiteral("no appointment"));
    // Dragged by a free spot of the dialog.
    const QPoint before = refuse->pos();
    const QPoint grip(250, 30);
    auto send = [refuse](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, refuse->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(refuse, &e);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(refuse->pos(), before + QPoint(40, 25));
    QTest::mouseClick(refuse->okButton(), Qt::LeftButton);
    QVERIFY(!refuse->isVisible());
    QVERIFY(refuse->reasonEdit()->toPlainText().isEmpty());

    AccessRegisterWidget *dialog = page->operatorWidget()->registerDialog();
    QSignalSpy passed(page->operatorWidget(), &AccessOperatorWidget::passSignal);
    QTest::mouseClick(page->operatorWidget()->releaseButton(), Qt::LeftButton);
    dialog->reasonBox()->setFocus();
    QTest::keyClick(dialog->reasonBox(), Qt::Key_Down);
    QTest::keyClicks(dialog->memoEdit(), QStringLiteral("changed my mind"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->reasonBox()->currentIndex(), 0);
    QVERIFY(dialog->memoEdit()->toPlainText().isEmpty());
    QCOMPARE(passed.count(), 0);
    QVERIFY(visits().isEmpty());
    QVERIFY(gateCommands().isEmpty());
}

void tst_VisitorRegistration::listKeepsTheNewestTwentyCaptures()
{
    LogicMdlTest::scriptSilence(LM_VISITOR_LEAVE, QString());
    for (int i = 0; i < 30; ++i) {
        DEVICENOTICE *n = capture(52, i % 2 ? photoA : photoB);
        page->dispatch(n);
        n->Release();
    }
    // A burst waits to be read no longer than the list it goes to.
    QVERIFY(page->capturesWaiting() <= VisitorRegisterWidget::kWaitingCaptures);
    QVERIFY(capturesRead());
    const QList<RegisterIcon *> &tiles = page->tileList()->tiles();
    QCOMPARE(tiles.size(), 20);
    QCOMPARE(tiles.first()->pos(), QPoint(6, 5));
    QCOMPARE(tiles.last()->pos(), QPoint(6, 5 + 190 * 19));
    QVERIFY(!tiles.first()->pictureLabel()->pixmap()->isNull());
    // Not a capture type: nothing shown.
    DEVICENOTICE *n = capture(22, photoA);
    const QString info = page->captureWidget()->infoLabel()->text();
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());
    QCOMPARE(page->tileList()->tiles().first(), tiles.first());
    QCOMPARE(page->captureWidget()->infoLabel()->text(), info);
    LogicMdlTest::resetScripts();
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));
}

void tst_VisitorRegistration::capturesAreKeptAtTheSizeShown_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("bytes") << false;
    QTest::newRow("file") << true;
}

// A large capture is decoded once for its feature; the panel and the tile
// keep it no larger than they show it.
void tst_VisitorRegistration::capturesAreKeptAtTheSizeShown()
{
    QFETCH(bool, asFile);
    LogicMdlTest::scriptSilence(LM_VISITOR_LEAVE, QString());
    const QByteArray bytes = jpeg(face(4, 1600, 1200));
    const QString path = f.path(QStringLiteral("large.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    LogicMdlTest::clearDirectCallLog();
    DEVICENOTICE *n = asFile ? capture(151, path) : capture(151, QString(), bytes);
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());

    // Shown stretched: just large enough to cover the panel at its largest.
    QCOMPARE(page->captureWidget()->capture().size(),
             QSize(1600, 1200).scaled(VisitorCaptureWidget::largestShown(), Qt::KeepAspectRatioByExpanding));
    QCOMPARE(page->tileList()->tiles().first()->pictureLabel()->pixmap()->size(), RegisterIcon::kPictureSize);
    int extractions = 0;
    for (const auto &call : LogicMdlTest::directCallLog())
        extractions += call.operation == QLatin1String("ExtractFaceFeature");
    QCOMPARE(extractions, 1);
    LogicMdlTest::resetScripts();
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));
}

void tst_VisitorRegistration::capturesAreKeptAtTheFaceSizeUpright_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::addColumn<int>("orientation");
    QTest::newRow("bytes, as taken") << false << 1;
    QTest::newRow("file, as taken") << true << 1;
    QTest::newRow("bytes, taken upright on its side") << false << 6;
    QTest::newRow("file, taken upright on its side") << true << 8;
    QTest::newRow("file, taken upside down") << true << 3;
}

// A capture larger than a face is read no larger than the face size, as the
// guest editor reads a photo, and stands as it was taken; its feature is
// taken from those pixels, on a worker rather than the window's thread. A
// 50 Mpx capture was decoded whole and held the page for seconds.
void tst_VisitorRegistration::capturesAreKeptAtTheFaceSizeUpright()
{
    QFETCH(bool, asFile);
    QFETCH(int, orientation);
    LogicMdlTest::scriptSilence(LM_VISITOR_LEAVE, QString());
    const QByteArray bytes = OutsidePictures::withOrientation(jpeg(face(5, 2400, 1800)), orientation);
    const QString path = f.path(QStringLiteral("phone.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    const QImage upright = reader.read();
    const QSize face = upright.size().scaled(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide, Qt::KeepAspectRatio);
    LogicMdlTest::clearDirectCallLog();
    DEVICENOTICE *n = asFile ? capture(151, path) : capture(151, QString(), bytes);
    page->dispatch(n);
    n->Release();
    QVERIFY(capturesRead());

    QVector<LogicMdlTest::DirectCallEntry> extractions;
    for (const auto &call : LogicMdlTest::directCallLog()) {
        if (call.operation == QLatin1String("ExtractFaceFeature"))
            extractions.append(call);
    }
    QCOMPARE(extractions.size(), 1);
    // From pixels, not the file, at the face size of the upright picture.
    QVERIFY(extractions.first().devId.isEmpty());
    QCOMPARE(extractions.first().args.value(2), qint64(face.width()));
    QCOMPARE(extractions.first().args.value(3), qint64(face.height()));
    QVERIFY(extractions.first().threadId != std::this_thread::get_id());
    // The panel shows it upright too.
    const QSize shown = page->captureWidget()->capture().size();
    QCOMPARE(shown.width() > shown.height(), upright.width() > upright.height());
    QVERIFY(LogicMdlTest::waitForCommands(1, 10000, LM_VISITOR_LEAVE));
    LogicMdlTest::resetScripts();
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));
}

void tst_VisitorRegistration::refusedCapturesShowThePlaceholder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asFile");
    const QByteArray scans = OutsidePictures::repeatedScansJpeg();
    const QByteArray declaring = OutsidePictures::jpegDeclaring(QSize(23000, 23000));
    const QByteArray cut = OutsidePictures::cutJpeg();
    QTest::newRow("last scan repeated 400 times, bytes") << scans << false;
    QTest::newRow("last scan repeated 400 times, file") << scans << true;
    QTest::newRow("declares 23000 x 23000, bytes") << declaring << false;
    QTest::newRow("cut to a third, bytes") << cut << false;
    QTest::newRow("cut to a third, file") << cut << true;
}

// A capture the check refuses shows the placeholder once it was read: no
// feature is taken from it, nothing is kept, no comparison starts.
void tst_VisitorRegistration::refusedCapturesShowThePlaceholder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asFile);
    // A whole capture first, so that the refused one must replace it.
    DEVICENOTICE *before = capture(151, QString(), jpeg(face(3)));
    page->dispatch(before);
    before->Release();
    QVERIFY(capturesRead());
    QVERIFY(!page->captureWidget()->capture().isNull());
    QVERIFY(pump([&] { return !page->isComparing(); }, 15000));

    const QString path = f.path(QStringLiteral("outside.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QDir(VisitorRegisterWidget::captureFolder()).removeRecursively();
    LogicMdlTest::clearDirectCallLog();
    DEVICENOTICE *n = asFile ? capture(151, path) : capture(151, QString(), bytes);
    QElapsedTimer clock;
    clock.start();
    page->dispatch(n);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    n->Release();
    QVERIFY(capturesRead());

    QVERIFY(page->captureWidget()->capture().isNull());
    const QPixmap *tile = page->tileList()->tiles().first()->pictureLabel()->pixmap();
    QVERIFY(!tile || tile->isNull());
    for (const auto &call : LogicMdlTest::directCallLog())
        QVERIFY(call.operation != QLatin1String("ExtractFaceFeature"));
    QVERIFY(QDir(VisitorRegisterWidget::captureFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!page->isComparing());
}

void tst_VisitorRegistration::libraryPicturesFromOutside_data()
{
    OutsidePictures::shownOrRefusedRows(QSize(1600, 1200));
}

// The matched guest's stored picture: kept no larger than the panel shows
// it; the placeholder shows while it is read, and stays when the check
// refuses it, never the last guest's picture.
void tst_VisitorRegistration::libraryPicturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QString path = f.path(QStringLiteral("stored.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    MatchResultWidget match;
    match.setLibraryPicture(photoA);
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(&match), 20000);
    QCOMPARE(match.libraryPicture().size(), QSize(120, 90));
    QElapsedTimer clock;
    clock.start();
    match.setLibraryPicture(path);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(match.libraryPicture().toImage(), QPixmap(QStringLiteral(":/vistor/match")).toImage());
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(&match), 20000);
    const QSize kept = match.libraryPicture().size();
    if (shown) {
        QVERIFY2(kept.width() >= 200 && kept.height() >= 150 && kept.width() <= 1600 / 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height())));
    } else {
        QCOMPARE(match.libraryPicture().toImage(), QPixmap(QStringLiteral(":/vistor/match")).toImage());
    }
}

void tst_VisitorRegistration::layoutZeroIgnoresCapturesAndAnswers()
{
    writeConfig({{QStringLiteral("system/syslayout"), 0}});
    VisitorRegisterWidget quiet;
    writeConfig({{QStringLiteral("system/syslayout"), 1}});
    DEVICENOTICE *n = capture(151, photoA);
    quiet.dispatch(n);
    n->Release();
    QVERIFY(quiet.tileList()->tiles().isEmpty());
    page->matchWidget()->setResultText(QString());
    quiet.matchWidget()->setResultText(QStringLiteral("untouched"));
    answerComparison({{5, 90}});
    QVERIFY(pump([&] { return !page->matchWidget()->resultLabel()->text().isEmpty(); }));
    QCOMPARE(quiet.matchWidget()->resultLabel()->text(), QStringLiteral("untouched"));
    QVERIFY(pump([] { return gateCommands().size() == 2; }, 10000));
}

void tst_VisitorRegistration::pageIsWholeInItsWindow_data()
{
    QTest::addColumn<QSize>("window");
    // The client's first size, the page's room in it under the main
    // window's title band, and larger screens.
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1024 x 678") << QSize(1024, 678);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

// Each panel gets at least the least size its widgets need, and in the card
// no value box lies on a caption's text: squeezed, the match panel laid its
// card over its picture and the card its values over "Name:" and "Company:".
void tst_VisitorRegistration::pageIsWholeInItsWindow()
{
    QFETCH(QSize, window);
    VisitorSystemWidget visitors;
    visitors.resize(window);
    visitors.show();
    QVERIFY(QTest::qWaitForWindowExposed(&visitors));
    VisitorRegisterWidget *shown = visitors.findChild<VisitorRegisterWidget *>();
    QVERIFY(shown);
    PersonDBInfo person{};
    put(person.name, QStringLiteral("Ann Guest"));
    put(person.company, QStringLiteral("Harbour Works"));
    person.type = 2;
    shown->matchWidget()->showPersonInfo(&person);
    shown->matchWidget()->setMemoText(QStringLiteral("similarity:%91"));
    shown->matchWidget()->setResultText(tr("Audit through, please release!"));
    shown->captureWidget()->setCaptureInfo(QStringLiteral("2026:12:15:10:00:00"), tr("Go out"));
    QCoreApplication::processEvents();

    const QRect page = shown->rect();
    QWidget *const panels[] = {shown->tileList(), shown->captureWidget(), shown->matchWidget(),
                               shown->operatorWidget(), shown->matchWidget()->personCard()};
    for (QWidget *panel : panels) {
        const QString name = QString::fromLatin1(panel->metaObject()->className());
        const QSize least = panel->minimumSizeHint().expandedTo(panel->minimumSize());
        QVERIFY2(panel->width() >= least.width() && panel->height() >= least.height(),
                 qPrintable(QStringLiteral("%1 is %2 x %3, needs %4 x %5").arg(name).arg(panel->width())
                                .arg(panel->height()).arg(least.width()).arg(least.height())));
        const QRect inPage(panel->mapTo(shown, QPoint(0, 0)), panel->size());
        QVERIFY2(page.contains(inPage), qPrintable(name + QStringLiteral(" reaches out of the page")));
    }
    // The match panel's picture, card and result side by side, none on another.
    MatchResultWidget *match = shown->matchWidget();
    const QRect picture = match->pictureLabel()->geometry();
    const QRect card = match->personCard()->geometry();
    QVERIFY2(!picture.intersects(card), "the card lies on the picture");
    QVERIFY(match->rect().contains(card) && match->rect().contains(picture));
    QVERIFY(match->rect().contains(match->resultLabel()->geometry()));

    // In the card: every caption's text clear of every value box.
    PersonalInfoWidget *personCard = match->personCard();
    QList<QRect> values;
    QList<QLabel *> captions;
    for (QWidget *child : personCard->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *label = qobject_cast<QLabel *>(child);
        if (label && label->text().endsWith(QLatin1Char(':')))
            captions << label;
        else
            values << child->geometry();
    }
    QCOMPARE(captions.size(), 5);
    QCOMPARE(values.size(), 5);
    for (QLabel *caption : qAsConst(captions)) {
        const QFontMetrics metrics = caption->fontMetrics();
        const QSize text(metrics.horizontalAdvance(caption->text()), metrics.height());
        const QRect drawn = QStyle::alignedRect(caption->layoutDirection(), caption->alignment(), text,
                                                caption->contentsRect())
                                .translated(caption->pos());
        for (const QRect &value : qAsConst(values))
            QVERIFY2(!drawn.intersects(value), qPrintable(caption->text() + QStringLiteral(" is under a value")));
    }

    // And nothing on the page cut or covered.
    TextFit::Checker checker;
    checker.walk(shown);
    QVERIFY2(checker.cuts().isEmpty(), qPrintable(checker.report()));
}

TAVREX_TEST_MAIN(tst_VisitorRegistration)
#include "tst_visitorregistration.moc"
