/*
 * Checks the command records that CCommon sends for camera movement, lens, presets, positioning,
 * line scans and tracks. One data function lists each call with its expected record and reply
 * notice, and runCommandRow executes the rows on a session that is logged in once for the class.
 */
#include "CoreOpsFixture.h"
#include "TestMain.h"

class tst_CCommonPtz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ptzFamily_data();
    void ptzFamily();

private:
    CoreOpsFixture f;
};

void tst_CCommonPtz::initTestCase()
{
    f.start();
    QVERIFY(f.loginInstallation());
}

void tst_CCommonPtz::cleanupTestCase()
{
    f.stop();
}

// Moves, lens, presets, 3D positioning, line scan and tracks. None checks the
// device: a command for a camera without PTZ goes out and the module refuses
// it in the reply. Names travel whole in the local code page.
void tst_CCommonPtz::ptzFamily_data()
{
    addCommandColumns();
    CCommon *c = CCommon::instance();
    // The device is a parameter because one row addresses Recorder. The command number goes into
    // nArg1 and the zero-based channel into nArg2.
    auto ptz = [](int code, int dev, int a1, int a2, int a4, int a5) {
        Kavo_Proto_t r = cleared(code);
        r.nArg1 = a1;
        r.nArg2 = a2;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, QByteArray::number(dev));
        return r;
    };

    // PtzMove takes the command before the channel: 2 goes into nArg1, and channel 1 is sent as 0.
    // The 5 lands in nArg4 and the pressed flag in nArg5.
    QTest::newRow("down pressed") << Call([=]() { return c->PtzMove(PtzCamera, 2, 1, 5, 1); }) << 0
                                  << ptz(LM_PTZ_CONTROL, PtzCamera, 2, 0, 5, 1) << 0 << QByteArray()
                                  << int(LM_PTZ_CONTROL) << 1 << 0 << 5;
    // Only nArg5 differs from the pressed row. The notice is the same for both, so it cannot tell
    // a press from a release.
    QTest::newRow("down released") << Call([=]() { return c->PtzMove(PtzCamera, 2, 1, 5, 0); }) << 0
                                   << ptz(LM_PTZ_CONTROL, PtzCamera, 2, 0, 5, 0) << 0 << QByteArray()
                                   << int(LM_PTZ_CONTROL) << 1 << 0 << 5;
    // The call itself returns 0 because sending worked. The refusal shows only in the notice, as
    // ErrUnsupported + 1 where accepted commands have 1.
    QTest::newRow("a fixed camera is asked anyway and refuses")
        << Call([=]() { return c->PtzMove(Recorder, 8, 3, 4, 1); }) << 0
        << ptz(LM_PTZ_CONTROL, Recorder, 8, 2, 4, 1) << 0 << QByteArray() << int(LM_PTZ_CONTROL)
        << LogicMdlTest::ErrUnsupported + 1 << 2 << 4;

    // Here nArg4 and nArg5 are taken by the 2 and the 5, so the pressed flag moves to llArg.
    Kavo_Proto_t lensOn = ptz(LM_PTZ_LENS, PtzCamera, 1, 0, 2, 5);
    lensOn.llArg = 1;
    QTest::newRow("lens focus plus, pressed")
        << Call([=]() { c->PtzLens(PtzCamera, 1, 1, 2, 5, 1); return 0; }) << 0 << lensOn << 0
        << QByteArray() << int(LM_PTZ_LENS) << 1 << 0 << 2;
    QTest::newRow("lens released") << Call([=]() { c->PtzLens(PtzCamera, 1, 1, 2, 5, 0); return 0; })
                                   << 0 << ptz(LM_PTZ_LENS, PtzCamera, 1, 0, 2, 5) << 0
                                   << QByteArray() << int(LM_PTZ_LENS) << 1 << 0 << 2;
    // PtzLens takes the channel before the command, so 1, 2 becomes nArg1 = 2 and nArg2 = 0. A
    // flag of -1 must stay -1 in llArg and not turn into a large positive number.
    Kavo_Proto_t lensNegative = ptz(LM_PTZ_LENS, PtzCamera, 2, 0, 3, 5);
    lensNegative.llArg = -1;
    QTest::newRow("lens flag widened with its sign")
        << Call([=]() { c->PtzLens(PtzCamera, 1, 2, 3, 5, -1); return 0; }) << 0 << lensNegative
        << 0 << QByteArray() << 0 << 0 << 0 << 0;

    // Preset 22 goes into nArg1, channel 2 becomes 1, and the last argument, 3, goes into nArg4.
    Kavo_Proto_t preset = ptz(LM_PTZ_PRESET, PtzCamera, 22, 1, 3, 0);
    putBytes(preset.szText2, QStringLiteral("东门入口").toUtf8());
    QTest::newRow("set a preset with a multi-byte name")
        << Call([=]() { c->PtzPreset(PtzCamera, 2, 22, QStringLiteral("东门入口"), 3); return 0; })
        << 0 << preset << 0 << QByteArray() << 0 << 0 << 0 << 0;
    const QString longName(300, QChar(0x95e8));
    Kavo_Proto_t cut = ptz(LM_PTZ_PRESET, PtzCamera, 21, 0, 4, 0);
    // Each character takes three bytes in UTF-8, so 300 of them need 900. 85 characters make 255
    // bytes, which leaves one for the NUL. Names are shortened, whereas file paths that are too
    // long are refused.
    putBytes(cut.szText2, QString(85, QChar(0x95e8)).toUtf8());
    QTest::newRow("a name longer than the field is cut at a character")
        << Call([=]() { c->PtzPreset(PtzCamera, 1, 21, longName, 4); return 0; }) << 0 << cut << 0
        << QByteArray() << 0 << 0 << 0 << 0;

    // The last two arguments keep their order: 320 in nArg4 and 240 in nArg5.
    QTest::newRow("3D position") << Call([=]() { c->Ptz3DPosition(PtzCamera, 1, 7, 320, 240); return 0; })
                                 << 0 << ptz(LM_PTZ_3D_POSITION, PtzCamera, 7, 0, 320, 240) << 0
                                 << QByteArray() << 0 << 0 << 0 << 0;
    // The flag is sent inverted: true for start gives nArg4 = 0, and false in the next row gives
    // 1.
    QTest::newRow("line scan start") << Call([=]() { c->PtzLineScan(PtzCamera, 1, 53, true); return 0; })
                                     << 0 << ptz(LM_PTZ_LINE_SCAN, PtzCamera, 53, 0, 0, 0) << 0
                                     << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("line scan stop") << Call([=]() { c->PtzLineScan(PtzCamera, 1, 53, false); return 0; })
                                    << 0 << ptz(LM_PTZ_LINE_SCAN, PtzCamera, 53, 0, 1, 0) << 0
                                    << QByteArray() << 0 << 0 << 0 << 0;
    // Tracks use the same inverted flag, so false becomes nArg4 = 1. The 2 goes into nArg5 and the
    // name into the second text.
    Kavo_Proto_t locus = ptz(LM_PTZ_LOCUS, PtzCamera, 61, 0, 1, 2);
    putBytes(locus.szText2, "Track A");
    QTest::newRow("track record stop")
        << Call([=]() { c->PtzLocus(PtzCamera, 1, 61, QStringLiteral("Track A"), 2, false); return 0; })
        << 0 << locus << 0 << QByteArray() << 0 << 0 << 0 << 0;
}

void tst_CCommonPtz::ptzFamily()
{
    runCommandRow(f);
}

TAVREX_TEST_MAIN(tst_CCommonPtz)
#include "tst_ccommonptz.moc"
