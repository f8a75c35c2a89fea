// The small widgets of the live-view page body: the "Save Viewer" name
// dialog, the split chooser, the play progress slider and the volume slider.
#include "AddViewWidget.h"
#include "PlayControlSlider.h"
#include "SliderClick.h"
#include "VolumeSlider.h"
#include "WindowSplitWidget.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Drives the widgets with simulated clicks, keys and presses, and compares what their signals and
// getters give back. Qt Test pairs a slot with its _data partner by name and runs it once per row.
// Each run builds its own widget, so no state passes between tests and their order is free. A
// plain compare right after an action pins down what happens synchronously, while the QTRY macros
// spin the event loop for what comes later.
class tst_LiveViewWidgets : public QObject
{
    Q_OBJECT
private slots:
    void nameDialogHandsBackTheName_data();
    void nameDialogHandsBackTheName();
    void splitChooserReportsAfterTheClick_data();
    void splitChooserReportsAfterTheClick();
    void progressSliderReportsOnlyDrags();
    void volumeSliderRange();
};

// The dialog closes and goes after either button; only "Save" hands the
// text back, an empty one too (the receiver checks it).
void tst_LiveViewWidgets::nameDialogHandsBackTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("names");
    // The names column holds every emission: a list with one empty string means an empty name was
    // reported, an empty list means no signal at all.
    QTest::newRow("save") << "Gate view" << true << QStringList{"Gate view"};
    QTest::newRow("save an empty name") << "" << true << QStringList{""};
    QTest::newRow("cancel") << "Gate view" << false << QStringList();
}

void tst_LiveViewWidgets::nameDialogHandsBackTheName()
{
    QFETCH(QString, typed);
    QFETCH(bool, save);
    QFETCH(QStringList, names);
    // The dialog has no parent and nothing here deletes it, so the QPointer turning null is the
    // proof that it destroyed itself.
    QPointer<AddViewWidget> dialog = new AddViewWidget;
    QStringList got;
    connect(dialog, &AddViewWidget::addNewPlanViewSignal, this, [&got](const QString &name) { got << name; });
    dialog->setViewName(QStringLiteral("View Plan_00001"));
    QCOMPARE(dialog->viewName(), QStringLiteral("View Plan_00001"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->size(), QSize(240, 120));
    // Typing "" sends no keys, so without this the empty-name row would save the preset text.
    dialog->nameEdit()->clear();
    QTest::keyClicks(dialog->nameEdit(), typed);
    (save ? dialog->saveButton() : dialog->cancelButton())->click();
    // No event loop runs between the click and this compare, so the name must be emitted during
    // the click itself.
    QCOMPARE(got, names);
    if (!save)
        QVERIFY(!dialog || dialog->viewName().isEmpty());
    QTRY_VERIFY(!dialog);
}

void tst_LiveViewWidgets::splitChooserReportsAfterTheClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("count");
    const int counts[] = {1, 4, 9, 16, 25, 36};
    // The row's index is the button's position in buttons(): index 2 must report 9 windows.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("%d", counts[i]) << i << counts[i];
}

void tst_LiveViewWidgets::splitChooserReportsAfterTheClick()
{
    QFETCH(int, button);
    QFETCH(int, count);
    WindowSplitWidget chooser;
    QCOMPARE(chooser.size(), QSize(24, 140));
    QCOMPARE(chooser.buttons().size(), 6);
    QSignalSpy split(&chooser, &WindowSplitWidget::signalSplitWnd);
    chooser.buttons().at(button)->click();
    // Still zero here: the report needs a turn of the event loop, which the next line gives it.
    QCOMPARE(split.count(), 0);
    QTRY_COMPARE(split.count(), 1);
    QCOMPARE(split.first().first().toInt(), count);
    // A call without a sender reports nothing.
    chooser.onSlotButtonClicked();
    QCOMPARE(split.count(), 1);
}

void tst_LiveViewWidgets::progressSliderReportsOnlyDrags()
{
    PlayControlSlider slider;
    slider.resize(300, 24);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QCOMPARE(slider.currentTimeText(), QStringLiteral("00:00:00"));
    QCOMPARE(slider.endTimeText(), QStringLiteral("00:00:00"));
    QCOMPARE(slider.height(), 24);
    QSignalSpy moved(&slider, &PlayControlSlider::sliderMoved);
    slider.setRange(0, 100);
    slider.setValue(40);
    QCOMPARE(moved.count(), 0);
    // A press jumps to the pressed place and reports it.
    SliderClick *inner = slider.slider();
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, QPoint(inner->width() / 4, inner->height() / 2));
    QVERIFY(moved.count() >= 1);
    // A quarter of the way along 0 to 100 is 25; 23 to 27 pass, leaving room for handle width and
    // rounding.
    QVERIFY(qAbs(moved.last().first().toInt() - 25) <= 2);
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, QPoint(inner->width() / 4, inner->height() / 2));
}

void tst_LiveViewWidgets::volumeSliderRange()
{
    VolumeSlider slider(Qt::Vertical);
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 100);
    QCOMPARE(slider.size(), QSize(20, 80));
    QVERIFY(slider.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!slider.hasMouseTracking());
}

TAVREX_TEST_MAIN(tst_LiveViewWidgets)
#include "tst_liveviewwidgets.moc"
