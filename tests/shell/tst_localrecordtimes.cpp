// The local record search's begin and end times show their up and down
// arrows in both languages: the search is made when its tab is first opened,
// and in Chinese, whose captions left the tab column at its narrowest, its
// calendar buttons lay over the time boxes' arrows.
#include "CCommon.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "ServiceLifetime.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QFile>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyleOptionSpinBox>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The widgets of the window laid over the time box: any shown widget that
// is neither the box, a part of it, nor one the box lies in.
QStringList coveringWidgets(QDateTimeEdit *edit)
{
    QStringList covering;
    const QRect box(edit->mapTo(edit->window(), QPoint(0, 0)), edit->size());
    for (QWidget *other : edit->window()->findChildren<QWidget *>()) {
        if (other == edit || !other->isVisible() || edit->isAncestorOf(other) || other->isAncestorOf(edit))
            continue;
        if (other->isWindow())
            continue;
        const QRect at(other->mapTo(edit->window(), QPoint(0, 0)), other->size());
        if (at.intersects(box))
            covering << QString::fromLatin1(other->metaObject()->className());
    }
    return covering;
}

} // namespace

class tst_LocalRecordTimes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void timesShowTheirArrows_data();
    void timesShowTheirArrows();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_LocalRecordTimes::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void tst_LocalRecordTimes::cleanup()
{
    qApp->setStyleSheet(QString());
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_LocalRecordTimes::timesShowTheirArrows_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << QStringLiteral("tavrex_en");
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN");
}

void tst_LocalRecordTimes::timesShowTheirArrows()
{
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> window(new MainWindow);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showPlayback();
    QWidget *page = window->pageStack()->currentWidget();
    auto *tabs = page->findChild<TabWidget *>();
    QVERIFY(tabs);
    // The "Local record" tab, clicked as the operator does.
    QAbstractButton *local = nullptr;
    for (QAbstractButton *button : tabs->findChildren<QAbstractButton *>()) {
        if (button->text() == QCoreApplication::translate("PlaybackWidget", "Local record"))
            local = button;
    }
    QVERIFY(local);
    QTest::mouseClick(local, Qt::LeftButton);

    auto shownTimes = [page] {
        QList<QDateTimeEdit *> shown;
        for (QDateTimeEdit *edit : page->findChildren<QDateTimeEdit *>()) {
            if (edit->isVisible())
                shown << edit;
        }
        return shown;
    };
    QTRY_COMPARE(shownTimes().size(), 2);
    for (QDateTimeEdit *edit : shownTimes()) {
        QTRY_VERIFY2(coveringWidgets(edit).isEmpty(), qPrintable(coveringWidgets(edit).join(QLatin1String(", "))));
        // The arrows lie inside the box.
        QStyleOptionSpinBox option;
        option.initFrom(edit);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = edit->buttonSymbols();
        const QRect up = edit->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, edit);
        QVERIFY2(!up.isEmpty() && edit->rect().contains(up), qPrintable(translation));
    }
    window->hide();
}

TAVREX_TEST_MAIN(tst_LocalRecordTimes)
#include "tst_localrecordtimes.moc"
