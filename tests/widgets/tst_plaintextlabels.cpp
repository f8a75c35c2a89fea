#include "PlainTextLabels.h"
#include "TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

// Names from devices and stores are shown as they are: markup in them is
// text, never rich text (a device named with an <img> tag would load a local
// picture into the label).
class tst_PlainTextLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsAndToolTipsShowMarkupAsText_data();
    void labelsAndToolTipsShowMarkupAsText();
};

void tst_PlainTextLabels::initTestCase()
{
    PlainTextLabels::install(qApp);
    // A second install adds no second filter.
    PlainTextLabels::install(qApp);
    QCOMPARE(qApp->findChildren<PlainTextLabels *>().size(), 1);
}

void tst_PlainTextLabels::labelsAndToolTipsShowMarkupAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold") << QStringLiteral("<b>Yard</b> camera");
    QTest::newRow("local picture") << QStringLiteral("<img src=\"/usr/share/pixmaps/debian-logo.png\">Gate");
    QTest::newRow("plain") << QStringLiteral("Hall recorder");
}

void tst_PlainTextLabels::labelsAndToolTipsShowMarkupAsText()
{
    QFETCH(QString, name);
    QWidget window;
    auto *label = new QLabel(&window);
    label->setText(name);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), name);

    // A label made after the window was shown is polished when shown too.
    auto *later = new QLabel(name, &window);
    later->show();
    QCOMPARE(later->textFormat(), Qt::PlainText);

    QToolTip::showText(window.mapToGlobal(QPoint(5, 5)), name, &window);
    QLabel *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            tip = qobject_cast<QLabel *>(w);
    }
    QVERIFY(tip);
    QCOMPARE(tip->text(), name);
    QCOMPARE(tip->textFormat(), Qt::PlainText);
    QToolTip::hideText();
}

TAVREX_TEST_MAIN(tst_PlainTextLabels)
#include "tst_plaintextlabels.moc"
