// The resource window's tabs keep one look whatever pages were visited:
// once a tab's page had been shown, the tabs' titles mixed two font sizes.
// Read from grabs of the tab row under the client's style sheet.
#include "CCommon.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "ResourceManege.h"
#include "ServiceLifetime.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QFile>
#include <QFontInfo>
#include <QtTest>

#include <memory>

namespace {

// The height of the ink of a tab's title: the rows where pixels differ from
// the tab's most common colour, inside its frame.
int inkHeight(QWidget *tab)
{
    const QImage shot = tab->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    int top = -1, bottom = -1;
    for (int y = 3; y < shot.height() - 3; ++y) {
        for (int x = 3; x < shot.width() - 3; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qAbs(qGray(p) - qGray(ground)) > 96) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class tst_ResourceTabs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabsKeepOneFontSize();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ResourceTabs::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    Theme::installDefaultFile();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
}

void tst_ResourceTabs::cleanup()
{
    qApp->setStyleSheet(QString());
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_ResourceTabs::tabsKeepOneFontSize()
{
    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> window(new MainWindow);
    window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showResourceManage();
    QCoreApplication::processEvents();
    TabWidget *tabs = window->resourcePage()->tabs();
    const QList<TabPushButton *> buttons = tabs->findChildren<TabPushButton *>();
    QCOMPARE(buttons.size(), 5);
    // Each title as the window opened, and its size in pixels.
    QHash<TabPushButton *, int> ink;
    for (TabPushButton *tab : buttons)
        ink[tab] = inkHeight(tab);
    const int size = QFontInfo(tabs->font()).pixelSize();

    // Every tab visited, then the first again: all look as they did.
    for (TabPushButton *tab : buttons) {
        QTest::mouseClick(tab, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QStringList faults;
    for (TabPushButton *tab : buttons) {
        const int now = inkHeight(tab);
        const int pixels = QFontInfo(tab->font()).pixelSize();
        if (now != ink.value(tab) || pixels != size)
            faults << QStringLiteral("\"%1\": %2 px high, %3 px font; opened %4 px high, %5 px font")
                          .arg(tab->text()).arg(now).arg(pixels).arg(ink.value(tab)).arg(size);
    }
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TAVREX_TEST_MAIN(tst_ResourceTabs)
#include "tst_resourcetabs.moc"
