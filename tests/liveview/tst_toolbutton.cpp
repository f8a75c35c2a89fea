// The title bar's tab button: click on press, highlight, close and drag-out.
#include "TempWorkDir.h"
#include "ToolButton.h"
#include "TestMain.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The buttons here are never shown. Mouse events are sent to them directly, and the tests read
// flags, geometry and signal counts.
class tst_ToolButton : public QObject
{
    Q_OBJECT
private slots:
    void builtFromItsPicture();
    void pressClicksAndHighlights();
    void dragOut_data();
    void dragOut();
    void closeButtonIsQueued();

private:
    TempWorkDir m_dir;
};

void tst_ToolButton::builtFromItsPicture()
{
    ToolButton button(QStringLiteral(":/toolWidget/home"));
    const QSize picture = QPixmap(QStringLiteral(":/toolWidget/home")).size();
    // With the 40 x 40 picture that gives 65 x 65, the size dragOut() depends on, and the close
    // button below starts at x = 40 + 42 = 82.
    QCOMPARE(button.size(), picture + QSize(25, 25));
    QCOMPARE(button.iconSize(), picture);
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button.closeButton()->geometry(), QRect(picture.width() + 42, 0, 18, 18));
    // isHidden() reports the explicit hide state. isVisible() would stay false even after
    // showCloseButton(), since the parent button is not shown.
    QVERIFY(button.closeButton()->isHidden());
    QVERIFY(!button.isDragOutEnabled());
    button.showCloseButton();
    QVERIFY(!button.closeButton()->isHidden());
}

void tst_ToolButton::pressClicksAndHighlights()
{
    ToolButton button(QStringLiteral(":/toolWidget/home"));
    QSignalSpy clicked(&button, &ToolButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(button.isHighlighted());
    // The click came with the press, so the release must not add a second one, and the highlight
    // has to outlast it.
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(button.isHighlighted());

    QTest::mousePress(&button, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);

    button.setHighlighted(false);
    QVERIFY(!button.isHighlighted());
}

void tst_ToolButton::dragOut_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("dragOuts");
    // The button is 65 x 65: half of it is 32.5 pixels.
    QTest::newRow("far right") << true << QPoint(10 + 33, 10) << 1;
    QTest::newRow("far down") << true << QPoint(10, 10 + 33) << 1;
    // 32 pixels fall short of 32.5 and stay a plain click, while 33 in either direction count as a
    // drag-out.
    QTest::newRow("half way right") << true << QPoint(10 + 32, 10) << 0;
    QTest::newRow("same place") << true << QPoint(10, 10) << 0;
    // 190 pixels are far past the limit, so it is the disabled flag that holds the signal back.
    QTest::newRow("far but disabled") << false << QPoint(200, 10) << 0;
}

void tst_ToolButton::dragOut()
{
    QFETCH(bool, enabled);
    QFETCH(QPoint, release);
    QFETCH(int, dragOuts);
    ToolButton button(QStringLiteral(":/toolWidget/home"));
    // The distances in the data rows fit this size, so a changed picture fails here first.
    QCOMPARE(button.size(), QSize(65, 65));
    button.setDragOutEnabled(enabled);
    QSignalSpy clicked(&button, &ToolButton::clicked);
    QSignalSpy dragged(&button, &ToolButton::dragOut);

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, release);
    // The press clicks in all rows, whether or not the release becomes a drag-out.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(dragged.count(), dragOuts);
}

void tst_ToolButton::closeButtonIsQueued()
{
    ToolButton button(QStringLiteral(":/toolWidget/home"));
    button.showCloseButton();
    QSignalSpy closed(&button, &ToolButton::closeButtonClicked);
    button.closeButton()->click();
    // The signal is still waiting in the event queue when click() returns; QTRY_COMPARE runs the
    // event loop until it is delivered.
    QCOMPARE(closed.count(), 0);
    QTRY_COMPARE(closed.count(), 1);
}

TAVREX_TEST_MAIN(tst_ToolButton)
#include "tst_toolbutton.moc"
