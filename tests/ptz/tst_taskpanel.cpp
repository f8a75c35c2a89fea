// The task-panel stand-in: boxes hide and show their content when folded, a
// title click folds and unfolds an expandable box, and the scheme reaches
// every box of a panel.

#include "zulTaskBox.h"
#include "zulTaskPanel.h"
#include "zulTavrexTaskPanelScheme.h"
#include "TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// Exercises zulTaskBox alone and inside a zulTaskPanel, through direct calls and real clicks on
// the title button. Folding is judged by what shows: the content's visibility, the size hint and
// the foldChanged signal. The boxes are put on screen before that, since a widget in a window
// never shown is invisible whether folded or not.
class tst_TaskPanel : public QObject
{
    Q_OBJECT
private slots:
    void foldingHidesTheContent();
    void titleClickFoldsOnlyExpandableBoxes_data();
    void titleClickFoldsOnlyExpandableBoxes();
    void schemeReachesBoxesAddedBeforeAndAfter();
};

void tst_TaskPanel::foldingHidesTheContent()
{
    zulTaskPanel panel;
    auto *box = new zulTaskBox(QStringLiteral("preset point"), true, &panel);
    auto *content = new QLabel(QStringLiteral("content"));
    box->groupLayout()->addWidget(content);
    panel.addWidget(box);
    panel.addStretch(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(content->isVisible());
    const int openHeight = box->sizeHint().height();

    QSignalSpy folded(box, &zulTaskBox::foldChanged);
    box->foldMe(true);
    QVERIFY(box->isFolded());
    QVERIFY(!content->isVisible());
    QVERIFY(box->titleButton()->isVisible());
    QVERIFY(box->sizeHint().height() < openHeight);
    // Folding a box that is already folded must stay silent: of the three foldMe() calls only the
    // first and the last change anything, hence two signals.
    box->foldMe(true);
    box->foldMe(false);
    QVERIFY(content->isVisible());
    QCOMPARE(folded.count(), 2);
    QCOMPARE(panel.boxes(), QList<zulTaskBox *>{box});
}

void tst_TaskPanel::titleClickFoldsOnlyExpandableBoxes_data()
{
    QTest::addColumn<bool>("expandable");
    QTest::addColumn<bool>("foldedAfterClick");
    QTest::newRow("expandable") << true << true;
    // A fixed box ignores the click and stays open, so its content stays visible.
    QTest::newRow("fixed") << false << false;
}

void tst_TaskPanel::titleClickFoldsOnlyExpandableBoxes()
{
    QFETCH(bool, expandable);
    QFETCH(bool, foldedAfterClick);
    zulTaskBox box(QStringLiteral("track locus"), expandable);
    auto *content = new QLabel(QStringLiteral("content"));
    box.groupLayout()->addWidget(content);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.titleButton(), Qt::LeftButton);
    QCOMPARE(box.isFolded(), foldedAfterClick);
    QCOMPARE(content->isVisible(), !foldedAfterClick);
    // The second click reopens the expandable box and again does nothing to the fixed one, so both
    // rows end unfolded.
    QTest::mouseClick(box.titleButton(), Qt::LeftButton);
    QVERIFY(!box.isFolded());
    QVERIFY(content->isVisible());
}

void tst_TaskPanel::schemeReachesBoxesAddedBeforeAndAfter()
{
    zulTaskPanel panel;
    auto *before = new zulTaskBox(QStringLiteral("before"), true, &panel);
    panel.addWidget(before);
    zulTavrexTaskPanelScheme *scheme = zulTavrexTaskPanelScheme::defaultScheme();
    // A second call must return the same object, as the panel's scheme is compared by pointer
    // below.
    QCOMPARE(zulTavrexTaskPanelScheme::defaultScheme(), scheme);
    panel.setScheme(scheme);
    // Added after setScheme(), so the panel has to style it on adding; the first box was already
    // there and had to be restyled.
    auto *after = new zulTaskBox(QStringLiteral("after"), true, &panel);
    panel.addWidget(after);
    for (zulTaskBox *box : {before, after}) {
        QCOMPARE(box->titleButton()->styleSheet(), scheme->titleStyleSheet());
        QCOMPARE(box->titleButton()->height(), scheme->titleHeight);
    }
    QCOMPARE(panel.scheme(), scheme);
    // Deleted directly, without telling the panel, which must drop the box from its list or keep a
    // dangling pointer.
    delete before;
    QCOMPARE(panel.boxes(), QList<zulTaskBox *>{after});
}

TAVREX_TEST_MAIN(tst_TaskPanel)
#include "tst_taskpanel.moc"
