// A guest filed with his photo comes to the gate: the capture arrives as the
// module's face alarm, the module matches it, the page shows the guest and
// lets him through the configured gate, the visit shows on "Access record"
// and exports. A deleted guest's face matches nobody afterwards.

#include "VisitorFixture.h"

#include "FakeCoreOwners.h"
#include "FileChooser.h"
#include "GuestRemoval.h"
#include "MatchResultWidget.h"
#include "MessageCenter.h"
#include "PersonalInfoWidget.h"
#include "PushButton.h"
#include "VisitorCtrlBar.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "XlsxSheet.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

using namespace VisitorTest;

// Plays one guest's story against a single visitor window, from the module's report to the
// exported workbook. The slots lean on their declared order: the first files guest 41 and lets him
// through, the second deletes him and sends the same picture again, and the third detaches the
// window that the first already turned to its record page. A picture goes in through faceAlarm(),
// and what comes of it is read from the page's widgets and from the module's command log. Answers
// arrive through the event loop, so the checks pump until a result text or a command shows up.
class tst_VisitorGate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void guestComesToTheGate();
    void deletedGuestNoLongerMatches();
    void windowDetachesWithItsTitleBand();

private:
    // The camera's face alarm with a picture file, through the module.
    void faceAlarm(const QString &picture);
    // An empty text stands for "no answer yet"; the pump loops below wait for it to fill.
    QString resultText() const { return window->registerPage()->matchWidget()->resultLabel()->text(); }

    CoreOpsFixture f;
    FakeAlarmSubscriptions subscriptions;
    std::unique_ptr<VisitorSystemWidget> window;
    QString photo;
    // Texts of the message boxes in order. Nothing clears it here, so the export check also proves
    // that no box came up before it.
    QStringList messages;
};

void tst_VisitorGate::initTestCase()
{
    f.start();
    // Written before the window is built: a page built under layout 0 ignores captures even if the
    // setting turns to 1 later.
    writeConfig({{QStringLiteral("system/syslayout"), 1},
                 {QStringLiteral("system/passtip"), 0},
                 {QStringLiteral("system/gatedevice"), kGate}});
    SqlVisitorDatabase::instance();
    // Answering at once keeps a message box from waiting for an operator. The lambda holds this,
    // so cleanupTestCase() takes it out again.
    ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        messages << text;
        return int(ZMessageBox::Ok);
    });
    MessageCenter::instance()->setPopupStatus(true);
    MessageCenter::instance()->start();
    window = std::make_unique<VisitorSystemWidget>();
    window->resize(1220, 768);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // One file serves as the guest's filed photo and as the camera's picture, so both give the
    // same feature.
    photo = f.path(QStringLiteral("guest.png"));
    QVERIFY(face(4).save(photo));
}

void tst_VisitorGate::cleanupTestCase()
{
    // The window goes first, while the message center, the database and the fixture it was built
    // on still stand.
    window.reset();
    ZMessageBox::setResponder({});
    FileChooser::setResponder({});
    MessageCenter::release();
    SqlVisitorDatabase::release();
    f.stop();
}

// Returns once the report is injected, not once it is answered, so callers pump for the outcome. A
// QVERIFY failing in here leaves only this helper; the calling slot runs on.
void tst_VisitorGate::faceAlarm(const QString &picture)
{
    Kavo_Proto_t rec;
    // The record is a local without initial values, so it is cleared before the fields are filled
    // in.
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = 151;   // Face Unknown
    put(rec.szText1, QString::number(kCamera));
    put(rec.szText2, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    put(rec.szData, picture);
    QVERIFY(LogicMdlTest::injectReport(rec));
}

void tst_VisitorGate::guestComesToTheGate()
{
    QVERIFY(fileGuest(41, QStringLiteral("Gina Guest"), 1, photo));
    QVERIFY(CoreOpsFixture::pumpUntil([] { return LogicMdlTest::visitorGuests().contains(41); }));
    // 90 lies above the 80 that a match has to exceed, and it comes back on the card as
    // "similarity:%90".
    LogicMdlTest::setVisitorExactScore(90);
    // Drops what filing the guest may have logged, so the counts below cover the visit alone.
    LogicMdlTest::clearCommandLog();

    faceAlarm(photo);
    QVERIFY(CoreOpsFixture::pumpUntil([&] { return !resultText().isEmpty(); }));
    QCOMPARE(resultText(), QStringLiteral("Audit through, please release!"));
    PersonalInfoWidget *card = window->registerPage()->matchWidget()->personCard();
    QCOMPARE(card->nameText(), QStringLiteral("Gina Guest"));
    QCOMPARE(card->memoText(), QStringLiteral("similarity:%90"));

    // The command log: the comparison with the photo's feature, then the door.
    QVERIFY(CoreOpsFixture::pumpUntil([] { return gateCommands().size() == 2; }, 10000));
    const auto compare = LogicMdlTest::commandLog(LM_VISITOR_LEAVE);
    QCOMPARE(compare.size(), 1);
    QCOMPARE(compare.first().record.nArg1, kCamera);
    // The attachment is the feature taken from the alarm's picture; it equals the one the module
    // holds for guest 41.
    QCOMPARE(compare.first().attachment, LogicMdlTest::visitorGuests().value(41));
    // Each pair is the gate and its action, 1 to open and 0 to close. The extra parentheses keep
    // the commas of the type and the list from splitting the macro's arguments.
    QCOMPARE(gateCommands(), (QList<QPair<int, int>>{{kGate, 1}, {kGate, 0}}));
    const auto doors = LogicMdlTest::commandLog(LM_GATE_OPEN);
    QCOMPARE(doors.first().record.nArg1, 0);   // door 1
    QVERIFY(doors.first().timestampNs > compare.first().timestampNs);

    // "Access record" shows the visit and exports it. Its page is made when
    // first turned to, after the visit was stored, and finds it all the same.
    QVERIFY(!window->findChild<VisitorLogingQueryWidget *>());
    QTest::mouseClick(window->ctrlBar()->recordButton(), Qt::LeftButton);
    QCOMPARE(window->stack()->currentIndex(), 1);
    // "Access registration" ran from edge to edge of its tab, selected or not.
    for (QPushButton *tab : {window->ctrlBar()->registerButton(), window->ctrlBar()->recordButton()}) {
        // The tab needs 20 pixels beyond its text: a text 100 pixels wide asks for a tab of at
        // least 120.
        const int needed = tab->fontMetrics().horizontalAdvance(tab->text()) + 20;
        QVERIFY2(tab->width() >= needed, qPrintable(QStringLiteral("%1: %2 for %3").arg(tab->text())
                                                        .arg(tab->width()).arg(needed)));
    }
    VisitorLogingQueryWidget *records = window->findChild<VisitorLogingQueryWidget *>();
    QVERIFY(records);
    QCOMPARE(window->recordPage(), records);
    QVERIFY(records->isVisible());
    QTest::mouseClick(records->searchButton(), Qt::LeftButton);
    QCOMPARE(records->table()->rowCount(), 1);
    QCOMPARE(records->table()->item(0, 1)->text(), QStringLiteral("Gina Guest"));
    QCOMPARE(records->table()->item(0, 2)->text(), QStringLiteral("AutoRecog"));

    const QString chosen = f.path(QStringLiteral("visits"));
    // The path is captured by value because the responder stays installed after this slot has
    // returned.
    FileChooser::setResponder([chosen](const FileChooser::Request &) { return chosen; });
    QTest::mouseClick(records->exportAllButton(), Qt::LeftButton);
    QCOMPARE(messages, QStringList{QStringLiteral("Succeed to export!")});
    // The chosen name has no ending and the export adds it. Data starts in row 1, without a
    // heading row, so the visit is read from B1 and C1.
    const auto cells = XlsxSheet::cells(chosen + QStringLiteral(".xlsx"), 1);
    QCOMPARE(cells.value(QStringLiteral("B1")).value, QStringLiteral("Gina Guest"));
    QCOMPARE(cells.value(QStringLiteral("C1")).value, QStringLiteral("AutoRecog"));
    QTest::mouseClick(window->ctrlBar()->registerButton(), Qt::LeftButton);
    QCOMPARE(window->stack()->currentIndex(), 0);
}

// Uses the guest and the photo left by guestComesToTheGate().
void tst_VisitorGate::deletedGuestNoLongerMatches()
{
    // What the guest table does when the operator deletes the guest.
    QVERIFY(GuestRemoval::removeGuest(41));
    // The module drops the guest some time after the removal; an alarm sent earlier could still
    // match him.
    QVERIFY(CoreOpsFixture::pumpUntil([] { return !LogicMdlTest::visitorGuests().contains(41); }));
    LogicMdlTest::clearCommandLog();
    // Without this the text of the last visit would end the wait below before the new answer came.
    window->registerPage()->matchWidget()->setResultText(QString());

    faceAlarm(photo);
    QVERIFY(CoreOpsFixture::pumpUntil([&] { return !resultText().isEmpty(); }));
    QCOMPARE(resultText(), QStringLiteral("No pass,please manually release!"));
    QCOMPARE(window->registerPage()->matchWidget()->personCard()->nameText(), QString());
    // The comparison is still sent, since the feature comes from the picture; it is the answer
    // that names nobody.
    QCOMPARE(LogicMdlTest::commandLog(LM_VISITOR_LEAVE).size(), 1);
    QVERIFY(gateCommands().isEmpty());
}

// Runs after guestComesToTheGate(), which made the record page; the last part takes recordPage()
// before turning to it.
void tst_VisitorGate::windowDetachesWithItsTitleBand()
{
    window->resize(1000, 600);
    QVERIFY(!window->closeButton()->isVisible());
    QVERIFY(!window->titleLabel()->isVisible());

    window->enterDragoutMode();
    window->resize(1100, 650);
    QVERIFY(window->closeButton()->isVisible());
    // The button sits flush right at the new width, so the title band follows a resize made while
    // detached.
    QCOMPARE(window->closeButton()->x(), 1100 - window->closeButton()->width());
    QCOMPARE(window->titleLabel()->text(), QStringLiteral("Visitor"));
    QSignalSpy back(window.get(), &VisitorSystemWidget::returnToWidget);
    QTest::mouseClick(window->returnButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    window->leaveDragoutMode();
    window->resize(1220, 768);
    QVERIFY(!window->closeButton()->isVisible());

    // Turning to "Access record" brings its stop time up to now.
    QDateTimeEdit *stop = window->recordPage()->stopEdit();
    // Three days back is far outside the five seconds allowed below, so only a refresh on turning
    // to the page can pass.
    stop->setDateTime(QDateTime::currentDateTime().addDays(-3));
    QTest::mouseClick(window->ctrlBar()->recordButton(), Qt::LeftButton);
    QVERIFY(qAbs(stop->dateTime().secsTo(QDateTime::currentDateTime())) < 5);
    QTest::mouseClick(window->ctrlBar()->registerButton(), Qt::LeftButton);
}

TAVREX_TEST_MAIN(tst_VisitorGate)
#include "tst_visitorgate.moc"
