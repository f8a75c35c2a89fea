/*
 * Checks the face, visitor, gate and alarm calls of CCommon against a scripted module. The calls
 * take two ways: some become command records, compared row by row through runCommandRow(), and
 * others go straight to the module, where the direct-call log shows the operation, device and
 * arguments that arrived. The downloaded alarm picture comes back through a signal of its own, and
 * sub-station users are compared as raw blocks. One core session serves all tests, so answers to
 * earlier commands can still arrive during later ones.
 */
#include "CoreOpsFixture.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTextCodec>

#include <cstring>

class tst_CCommonFace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commandFamily_data();
    void commandFamily();
    void directCallsPassThrough_data();
    void directCallsPassThrough();
    void alarmPictureDownloadIsSignalled();
    void alarmVideoPause();
    void pictureRulePathIsGbk();
    void subStationUserBlock_data();
    void subStationUserBlock();

private:
    CoreOpsFixture f;
    // Passed as the window of the alarm recordings, where any value but 0 will do for the tests.
    const int h = 0x2b0001;
};

void tst_CCommonFace::initTestCase()
{
    f.start();
    QVERIFY(f.loginInstallation());
}

void tst_CCommonFace::cleanupTestCase()
{
    f.stop();
}

void tst_CCommonFace::init()
{
    // Clears the direct-call log before each row, so a test can demand an exact number of calls.
    // f.seen is left alone here; a test that reads it clears it first.
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
}

// Guests, visitors, the gate, alarm pictures and alarm recording.
void tst_CCommonFace::commandFamily_data()
{
    addCommandColumns();
    CCommon *c = CCommon::instance();
    // A local copy lets the lambdas capture the value itself; naming the member would capture the
    // this pointer instead.
    const int h = this->h;
    auto rec = [](int code, int a0, int a1, int a2, int a4, int a5, const QByteArray &text1) {
        Kavo_Proto_t r = cleared(code);
        r.nArg0 = a0;
        r.nArg1 = a1;
        r.nArg2 = a2;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, text1);
        return r;
    };

    // Both carry a whole face feature, as the module reads one.
    const size_t feature = size_t(c->GetFaceFeatureSize()) * 4;
    QTest::newRow("guest to a device")
        << Call([=]() { c->AddGuestToDevice(3, AllocKavoBlock(feature)); return 0; }) << 0
        << rec(LM_GUEST_ADD, 0, 3, 1, 0, 0, QByteArray()) << 0 << QByteArray(int(feature), '\0') << 0 << 0 << 0 << 0;
    // Adding and removing share one command code; nArg2 tells them apart, 1 for adding and 0 for
    // removing, which also sends no block.
    QTest::newRow("guest taken out of a device")
        << Call([=]() { c->RemoveGuestFromDevice(3); return 0; }) << 0
        << rec(LM_GUEST_ADD, 0, 3, 0, 0, 0, QByteArray()) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("visitor record")
        << Call([=]() { c->SendVisitorRecord(4, AllocKavoBlock(feature), 5, 6); return 0; }) << 0
        << rec(LM_VISITOR_LEAVE, 0, 4, 5, 6, 1, QByteArray()) << 0 << QByteArray(int(feature), '\0') << 0 << 0 << 0 << 0;
    QTest::newRow("gate of device 0 opens door 1")
        << Call([=]() { return c->ControlGate(1, 1, c->GetGateDeviceId()); }) << 0
        << rec(LM_GATE_OPEN, 0, 0, 1, 0, 0, "0") << 0 << QByteArray() << 0 << 0 << 0 << 0;

    Kavo_Proto_t pic = rec(LM_ALARM_PIC_DOWNLOAD, 0, 0, 0, 0, 0, "40");
    putBytes(pic.szText2, QByteArray(254, 'i'));
    // The temporary array lives until the call has returned, so its pointer holds for that long.
    // Of its 300 bytes the record keeps 254.
    QTest::newRow("alarm picture, index cut to 254 bytes")
        << Call([=]() { return c->DownloadAlarmPic(FaceBox, QByteArray(300, 'i').constData()); })
        << 0 << pic << 0 << QByteArray() << 0 << 0 << 0 << 0;

    const RecordAttribute segment = RecordAttribute::forSpan(1714550400, 1714550460);
    Kavo_Proto_t start = rec(LM_ALARM_RECORD_START, 9, 1, 0, h, 0, "12");
    // The record carries the structure byte for byte, so the expected one is filled by copying its
    // memory.
    std::memcpy(start.szData, &segment, sizeof segment);
    // Channel 2 is sent as 1, since the module counts from 0. The last argument, 9, lands in nArg0
    // and the window in nArg4. The lambda holds its own copy of segment, so the pointer stays
    // valid when the row runs.
    QTest::newRow("alarm recording start")
        << Call([=]() { c->StartAlarmRecord(QStringLiteral("12"), 2, h, &segment, 9); return 0; })
        << 0 << start << 0 << QByteArray() << 0 << 0 << 0 << 0;
    // The refusal rows expect a cleared record with code 0 in place of a command. Each spoils one
    // argument of the valid start above: device, channel or window.
    QTest::newRow("alarm recording without a device is refused")
        << Call([=]() { c->StartAlarmRecord(QString(), 2, h, &segment, 9); return 0; }) << 0
        << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("alarm recording of channel 0 is refused")
        << Call([=]() { c->StartAlarmRecord(QStringLiteral("12"), 0, h, &segment, 9); return 0; })
        << 0 << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("alarm recording without a window is refused")
        << Call([=]() { c->StartAlarmRecord(QStringLiteral("12"), 2, 0, &segment, 9); return 0; })
        << 0 << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    // The same bad arguments are let through when stopping: channel 0 becomes -1 and the device
    // text stays empty.
    QTest::newRow("alarm recording stop is sent unchecked")
        << Call([=]() { c->StopAlarmRecord(QString(), 0, 0, 9); return 0; }) << 0
        << rec(LM_ALARM_RECORD_STOP, 9, -1, 0, 0, 0, QByteArray()) << 0 << QByteArray() << 0 << 0
        << 0 << 0;
}

void tst_CCommonFace::commandFamily()
{
    runCommandRow(f);
}

// Face-library, feature and sub-station calls pass the box's id as decimal
// text and hand the module's result back unchanged.
void tst_CCommonFace::directCallsPassThrough_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Call>("call");
    CCommon *c = CCommon::instance();
    const int d = FaceBox;
    // The row name doubles as the operation name, which the test uses both to script the result
    // and to find the call in the log.
    auto add = [](const char *op, const Call &call) { QTest::newRow(op) << QString::fromLatin1(op) << call; };
    add("AddFaceLibrary", [=]() { return c->AddFaceLibrary(d, nullptr, nullptr, 0); });
    add("GetFaceLibraries", [=]() { return c->GetFaceLibraries(d, nullptr, 64, nullptr, 3500); });
    add("ModifyFaceLibrary", [=]() { return c->ModifyFaceLibrary(d, nullptr); });
    add("DeleteFaceLibrary", [=]() { return c->DeleteFaceLibrary(d, "1"); });
    add("AddPerson", [=]() { return c->AddPerson(d, "1", nullptr, nullptr, 0); });
    add("ModifyPerson", [=]() { return c->ModifyPerson(d, "p", nullptr); });
    add("DeletePerson", [=]() { return c->DeletePerson(d, "p"); });
    add("QueryPersons", [=]() { return c->QueryPersons(d, nullptr, nullptr, 8, nullptr); });
    add("AddFaceImage", [=]() { return c->AddFaceImage(d, "p", nullptr, 0, nullptr, 0); });
    add("GetFaceImage", [=]() { return c->GetFaceImage(d, nullptr, nullptr, 0, nullptr); });
    add("DeleteFaceImage", [=]() { return c->DeleteFaceImage(d, nullptr); });
    add("StartFaceLibExport", [=]() { return c->StartFaceLibExport(d, nullptr); });
    add("ExportFaceLibData", [=]() { return c->ExportFaceLibData(d, 3, 1); });
    add("StartFaceLibImport", [=]() { return c->StartFaceLibImport(d, nullptr); });
    add("ImportFaceLibData", [=]() { return c->ImportFaceLibData(d, 3, 0); });
    add("StartBatchAddPerson", [=]() { return c->StartBatchAddPerson(d, nullptr); });
    add("BatchAddPersonData", [=]() { return c->BatchAddPersonData(d, 3, 1); });
    add("SearchFaceRecords", [=]() { return c->SearchFaceRecords(d, nullptr, nullptr, 8, nullptr); });
    // The one row where the method and the operation it reaches have different names.
    add("SetSlaveChannels", [=]() { return c->SlaveServerControl(d, nullptr); });
    add("ExtractFaceFeature", [=]() { return c->ExtractFaceFeature("/x.jpg", nullptr, 0, 0, 0, 0, 0, nullptr); });
}

void tst_CCommonFace::directCallsPassThrough()
{
    QFETCH(QString, operation);
    QFETCH(Call, call);
    // The scripted -37 is returned only if the call reaches this operation and its result is
    // passed on without being turned into a general error.
    LogicMdlTest::scriptDirectResult(operation, QString(), -37);
    QCOMPARE(call(), -37);
    const auto calls = LogicMdlTest::directCallLog();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().operation, operation);
    // Feature extraction takes no device, so there is no id to compare.
    if (operation != QLatin1String("ExtractFaceFeature"))
        QCOMPARE(calls.first().devId, QString::number(FaceBox));
}

// The answer of 811 travels in its own signal, never as a device notice.
void tst_CCommonFace::alarmPictureDownloadIsSignalled()
{
    QSignalSpy spy(CCommon::instance(), &CCommon::signalAlarmPicDownload);
    // Notices gathered by earlier tests would otherwise be taken for answers to this download. The
    // spy is already connected, so the signal cannot be missed.
    f.seen.clear();
    CCommon::instance()->DownloadAlarmPic(FaceBox, "face-0007");
    QVERIFY(f.pumpUntil([&spy]() { return spy.count() > 0; }));
    QCOMPARE(spy.first().at(0).toInt(), int(FaceBox));
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("face-0007"));
    QVERIFY(QFileInfo(spy.first().at(2).toString()).isFile());
    // Answers to the alarm-video and comparison commands of earlier tests may still come in.
    for (const auto &s : qAsConst(f.seen))
        QVERIFY(s.kind == LM_PLAYBACK_START || s.kind == LM_PLAYBACK_STOP || s.kind == LM_VISITOR_LEAVE);
}

void tst_CCommonFace::alarmVideoPause()
{
    CCommon *c = CCommon::instance();
    // Four calls, two of which arrive: an empty device and channel 0 are dropped, channel 3 goes
    // out as 2, and -1 passes as it is instead of being lowered to -2.
    c->SetAlarmVideoLocalPause(QString(), 1, 1);
    c->SetAlarmVideoLocalPause(QStringLiteral("12"), -1, 1);
    c->SetAlarmVideoLocalPause(QStringLiteral("12"), 0, 1);
    c->SetAlarmVideoLocalPause(QStringLiteral("12"), 3, 0);
    const auto calls = LogicMdlTest::directCallLog();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).devId, QStringLiteral("12"));
    QCOMPARE(calls.at(0).args, QVector<qint64>({-1, 1}));
    QCOMPARE(calls.at(1).args, QVector<qint64>({2, 0}));
}

void tst_CCommonFace::pictureRulePathIsGbk()
{
    const QString path = f.path(QStringLiteral("报警图片.jpg"));
    char rules[168];
    int out = -1;
    CCommon::instance()->GetPictureRuleInfo(path, rules, 2, &out);
    // The log holds the length of the path, not its text, and that is enough to tell the encodings
    // apart: the file name takes 4 * 2 + 4 = 12 bytes in GBK but 4 * 3 + 4 = 16 in UTF-8.
    const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(path);
    const auto calls = LogicMdlTest::directCallLog();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args, QVector<qint64>({gbk.size(), 2}));
}

// The 912-byte user block: action, zero, the name in 16 bytes (a 16-byte
// name fills them), the password from byte 24. What does not fit is refused
// rather than sent cut.
void tst_CCommonFace::subStationUserBlock_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("add") << false << QStringLiteral("guard") << QStringLiteral("pw1") << true;
    QTest::newRow("modify, 16-byte name") << true << QStringLiteral("operator-ABCDEFG")
                                          << QStringLiteral("密码") << true;
    QTest::newRow("17-byte name refused") << false << QStringLiteral("operator-ABCDEFGH")
                                          << QStringLiteral("pw") << false;
    // The password has the 912 - 24 = 888 bytes up to the end of the block, so 889 is one too
    // many.
    QTest::newRow("long password refused") << false << QStringLiteral("guard")
                                           << QString(889, QLatin1Char('p')) << false;
}

void tst_CCommonFace::subStationUserBlock()
{
    QFETCH(bool, modify);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, sent);
    CCommon *c = CCommon::instance();
    // Blocks sent by earlier rows stay in the list, so the test looks at the growth: one more when
    // sent, none when refused.
    const int before = LogicMdlTest::slaveUserBlocks(QString::number(SubStation)).size();
    const int result = modify ? c->ModifySlaveUser(SubStation, user, password)
                              : c->AddSlaveUser(SubStation, user, password);
    const auto blocks = LogicMdlTest::slaveUserBlocks(QString::number(SubStation));
    if (!sent) {
        QCOMPARE(result, -1);
        QCOMPARE(blocks.size(), before);
        return;
    }
    QCOMPARE(result, 0);
    QCOMPARE(blocks.size(), before + 1);
    // Starts all zero, so the unused bytes of name and password are checked as well. A 16-byte
    // name runs from 8 to 23 and touches the password at 24 with no NUL between. Each replace()
    // swaps equal lengths, which keeps the size at 912.
    QByteArray expected(912, '\0');
    expected[0] = modify ? 1 : 0;
    expected.replace(8, user.toUtf8().size(), user.toUtf8());
    expected.replace(24, password.toUtf8().size(), password.toUtf8());
    expected.resize(912);
    QCOMPARE(blocks.last(), expected);
}

TAVREX_TEST_MAIN(tst_CCommonFace)
#include "tst_ccommonface.moc"
