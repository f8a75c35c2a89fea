// Every write of the sub-station page needs resource management (0x100):
// its control is off without the right, and the write checks it again for a
// page opened before the right was taken away. A delete asks first.
#include "../widgets/MessageBoxRecorder.h"
#include "CheckBox.h"
#include "SlaveFixture.h"
#include "SlavePage.h"
#include "TestMain.h"

#include <QPointer>
#include <QtTest>

// The page lives in m_page instead of in a test, so cleanup() decides when it goes: before the
// fixture stops, even when a failed check has left the test early.
class tst_SlaveRights : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.start(); }
    void cleanup()
    {
        m_page.reset();
        SlavePage::settle();
        m_fixture.stop();
    }

    void everyWriteNeedsResourceManagement_data();
    void everyWriteNeedsResourceManagement();
    void rowDeleteAsksFirst_data();
    void rowDeleteAsksFirst();

private:
    SlaveFixture m_fixture;
    std::unique_ptr<SlaveUi> m_page;
};

namespace {

// Looked up as a whole entry among the recorded texts, so the wording must match the message box
// exactly.
const QString kRefused = QStringLiteral("Has no enough right!");

// The operate cell of row 0, which is the one sub-station each test stores; null when that cell
// holds no such widget.
OperatorGroupButton *rowButtons(SlaveUi *page)
{
    return qobject_cast<OperatorGroupButton *>(page->table()->cellWidget(0, SlaveTable::OperateColumn));
}

} // namespace

void tst_SlaveRights::everyWriteNeedsResourceManagement_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("rights");
    for (const char *write : {"add", "modify", "delete row", "delete checked", "wizard done"}) {
        // Both rows keep bit 0x1, so only 0x100 differs: 0x101 & 0x100 is non-zero and grants, 0x1
        // & 0x100 is 0 and refuses.
        QTest::newRow(qPrintable(QStringLiteral("%1 with 0x100").arg(QLatin1String(write)))) << QString::fromLatin1(write) << 0x101;
        QTest::newRow(qPrintable(QStringLiteral("%1 with live view only").arg(QLatin1String(write)))) << QString::fromLatin1(write) << 0x1;
    }
}

void tst_SlaveRights::everyWriteNeedsResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(int, rights);
    const bool granted = rights & 0x100;
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 2)}));
    SlavePage::show(m_page);
    // Answering Yes lets a permitted delete go through, so a sub-station that is still there
    // afterwards was kept by the right and not by the question.
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    QPointer<SlaveSet> wizard;
    // This has to come before the rights change, since opening the wizard is itself refused
    // without the right.
    if (write == QLatin1String("wizard done")) {
        // Opened with the right, finished without it.
        SlavePage::clickOperate(rowButtons(m_page.get()), 1);
        wizard = SlavePage::shown<SlaveSet>();
        QVERIFY(wizard);
        // Selecting first makes the typed text replace "kept"; the last check expects exactly
        // "renamed".
        wizard->devicePage()->nameEdit()->selectAll();
        QTest::keyClicks(wizard->devicePage()->nameEdit(), QStringLiteral("renamed"));
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    }
    // The page is already showing, and its controls are compared with no events processed in
    // between, so they must follow the change at once.
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
    QCOMPARE(m_page->addButton()->isEnabled(), granted);
    QCOMPARE(m_page->deleteButton()->isEnabled(), granted);
    QCOMPARE(rowButtons(m_page.get())->isEnabled(), granted);

    // The write itself, as the control would run it.
    if (write == QLatin1String("add")) {
        // The slot is called directly because a disabled button ignores clicks, and the check
        // inside the write would never be reached.
        m_page->onAddClicked();
        QCOMPARE(SlavePage::shown<SlaveSet>() != nullptr, granted);
    } else if (write == QLatin1String("modify")) {
        m_page->table()->onModifyClicked(10001);
        QCOMPARE(SlavePage::shown<SlaveSet>() != nullptr, granted);
    } else if (write == QLatin1String("delete row")) {
        m_page->table()->onDeleteClicked(10001);
    } else if (write == QLatin1String("delete checked")) {
        auto *box = qobject_cast<CheckBox *>(m_page->table()->cellWidget(0, SlaveTable::SelectColumn));
        QVERIFY(box);
        // Ticked by hand so that the page's own delete has a row to act on.
        box->setCheckState(Qt::Checked);
        m_page->onDeleteClicked();
    } else {
        // The third Next click finishes the wizard; the first two were made while the right was
        // still there.
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        SlavePage::settle();
    }
    SlavePage::settle();
    QCOMPARE(boxes.texts.contains(kRefused), !granted);
    const bool deletes = write.startsWith(QLatin1String("delete"));
    // An empty name means the sub-station is gone. The other writes must leave it in place whether
    // granted or not.
    if (deletes)
        QCOMPARE(SlaveManage::instance()->getSlaveName(10001).isEmpty(), granted);
    else
        QVERIFY(!SlaveManage::instance()->getSlaveName(10001).isEmpty());
    if (write == QLatin1String("wizard done"))
        QCOMPARE(SlaveManage::instance()->getSlaveName(10001),
                 granted ? QStringLiteral("renamed") : QStringLiteral("kept"));
}

void tst_SlaveRights::rowDeleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // The cast is needed because the column is declared as int and QtTest wants the exact type.
    QTest::newRow("answered No") << int(ZMessageBox::No);
    QTest::newRow("answered Yes") << int(ZMessageBox::Yes);
}

// One click on a row's Delete used to delete the sub-station at once.
void tst_SlaveRights::rowDeleteAsksFirst()
{
    QFETCH(int, answer);
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 2)}));
    SlavePage::show(m_page);
    MessageBoxRecorder boxes(answer);
    // Operation 0 of the row is Delete, while 1, used above, opens the wizard.
    SlavePage::clickOperate(rowButtons(m_page.get()), 0);
    SlavePage::settle();
    // value(0) yields an empty text when no box came up, so a missing question fails the
    // comparison instead of reading past the list.
    QCOMPARE(boxes.texts.value(0), QStringLiteral("Delete this sub-station?"));
    const bool deleted = answer == ZMessageBox::Yes;
    QCOMPARE(SlaveManage::instance()->getSlaveName(10001).isEmpty(), deleted);
    // The table has to follow the store: no row after Yes, the one row still there after No.
    QCOMPARE(m_page->table()->rowCount(), deleted ? 0 : 1);
}

TAVREX_TEST_MAIN(tst_SlaveRights)
#include "tst_slaverights.moc"
