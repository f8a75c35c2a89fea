// A style sheet reaches only the class it is written for, and every class a
// rule names is among the widgets the sheet is meant for. The busy
// indicator's bare properties reached a message box it owned (its dots behind
// the box's texts, round corners, buttons without frames); the device trees'
// rules still named QTreeWidget after the trees became views, and their rows
// and frame lost their look; the user editor's rule for its buttons stretched
// its title's close cross to 72 x 24. Each page of the main window and each
// dialog is walked under the client's style sheet; a dialog's title band, in
// which those buttons sit, also says what the dialog is.
#include "CCommon.h"
#include "ClientWindows.h"
#include "EditorDialog.h"
#include "MessageBoxRecorder.h"
#include "PushButton.h"
#include "ShadowPop.h"
#include "ServiceLifetime.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QString widgetPath(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        names.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className()), name));
        if (w->isWindow())
            break;
    }
    return names.join(QLatin1String(" > "));
}

QString excerpt(const QString &sheet)
{
    const QString flat = sheet.simplified();
    return flat.size() > 90 ? flat.left(87) + QLatin1String("...") : flat;
}

// The root and every widget under it, hidden ones and child windows too. A
// combo box's list, made when first opened, is made first.
QList<QWidget *> treeOf(QWidget *root)
{
    for (QComboBox *box : root->findChildren<QComboBox *>())
        box->view();
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    return all;
}

// The classes a sheet's selectors name, each once: "QTreeView::item:hover,
// #x QLabel" names QTreeView and QLabel. A list of properties without a
// selector names none.
QStringList namedClasses(QString sheet)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression type(QStringLiteral("^\\.?([A-Za-z_][A-Za-z0-9_]*)"));
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    sheet.remove(comment);
    QStringList classes;
    int from = 0;
    for (int open = sheet.indexOf(QLatin1Char('{')); open >= 0; open = sheet.indexOf(QLatin1Char('{'), from)) {
        const QString selectors = sheet.mid(from, open - from);
        const int close = sheet.indexOf(QLatin1Char('}'), open);
        from = close < 0 ? sheet.size() : close + 1;
        for (const QString &selector : selectors.split(QLatin1Char(','))) {
            QString spaced = selector;
            spaced.replace(QLatin1Char('>'), QLatin1Char(' '));
            for (const QString &simple : spaced.split(blank, Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = type.match(simple);
                if (m.hasMatch() && !classes.contains(m.captured(1)))
                    classes << m.captured(1);
            }
        }
        if (close < 0)
            break;
    }
    return classes;
}

// Qt's class of the named one's next floor up that a widget can be, such as
// QTreeView for QTreeWidget; empty where there is none (abstract bases,
// QWidget, QFrame) or no widget of the class to ask.
QByteArray concreteBase(const QString &named, const QList<QWidget *> &reach)
{
    for (QWidget *w : reach) {
        for (const QMetaObject *meta = w->metaObject(); meta; meta = meta->superClass()) {
            if (QLatin1String(meta->className()) != named)
                continue;
            const QMetaObject *base = meta->superClass();
            const QByteArray name = base ? QByteArray(base->className()) : QByteArray();
            if (name.isEmpty() || name.startsWith("QAbstract") || name == "QWidget" || name == "QFrame"
                || name == "QObject")
                return QByteArray();
            return name;
        }
    }
    return QByteArray();
}

// A widget the operator sees as one of the class itself: Qt's own parts of
// a composite widget (a combo box's list, a calendar's table) are left out.
bool standsFor(const QWidget *widget, const QByteArray &qtClass)
{
    const QByteArray own = widget->metaObject()->className();
    const bool qtOwn = own.size() > 1 && own.at(0) == 'Q' && QChar(own.at(1)).isUpper();
    return own == qtClass || !qtOwn;
}

// What a sheet's rules miss: a class no widget it reaches is, and a rule for
// one of Qt's classes (QTreeWidget) over widgets of the class below it
// (QTreeView) that it does not reach.
QStringList unreachedClasses(const QString &sheet, const QList<QWidget *> &reach)
{
    QStringList found;
    for (const QString &named : namedClasses(sheet)) {
        const QByteArray name = named.toLatin1();
        bool exists = false;
        for (QWidget *w : reach) {
            // A tool tip is made when it shows, for a widget that has one.
            exists = exists || w->inherits(name) || (name == "QToolTip" && !w->toolTip().isEmpty());
        }
        if (!exists) {
            found << QStringLiteral("names %1, which no widget it reaches is").arg(named);
            continue;
        }
        const QByteArray base = concreteBase(named, reach);
        if (base.isEmpty())
            continue;
        for (QWidget *w : reach) {
            if (w->inherits(base) && !w->inherits(name) && standsFor(w, base)) {
                found << QStringLiteral("names %1 and misses %2, a %3").arg(named, widgetPath(w),
                                                                             QString::fromLatin1(base));
                break;
            }
        }
    }
    return found;
}

// The box as drawn before it shows, laid out at its own size: every box in
// the same state, without focus or a default button.
QImage boxPicture(QWidget *owner)
{
    std::unique_ptr<ZMessageBox> box(ZMessageBox::create(QStringLiteral("Delete the selected device?"),
                                                         ZMessageBox::Yes | ZMessageBox::No, QString(), 0, owner));
    box->ensurePolished();
    box->adjustSize();
    return box->grab().toImage();
}

// The sheets a box made over the widget meets: its own and its owners'.
QString sheetChain(const QWidget *widget)
{
    QString chain;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            chain += QStringLiteral("%1#%2{%3}").arg(QString::fromLatin1(w->metaObject()->className()),
                                                     w->objectName(), w->styleSheet());
    }
    return chain;
}

} // namespace

class tst_StyleReach : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checksFindWhatTheyLookFor();
    void editorFieldRuleReachesItsOwnFieldsOnly();
    void boxesLookAsAloneOverEveryWindow_data();
    void boxesLookAsAloneOverEveryWindow();
    void sheetsNameLiveClasses();
    void titleButtonsKeepTheirSize_data();
    void titleButtonsKeepTheirSize();
    void titleBandsSayWhatOpened_data();
    void titleBandsSayWhatOpened();

private:
    void withWindow(int row, const std::function<void(QWidget *)> &check)
    {
        MessageBoxRecorder boxes;
        ClientWindows::open(row, check);
    }

    std::unique_ptr<TempWorkDir> m_dir;
    QString m_styleSheet;
};

void tst_StyleReach::initTestCase()
{
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    m_styleSheet = QString::fromUtf8(sheet.readAll());
}

void tst_StyleReach::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    qApp->setStyleSheet(m_styleSheet);
}

void tst_StyleReach::cleanup()
{
    qApp->setStyleSheet(QString());
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

// The checks themselves, on small windows with the faults they look for.
void tst_StyleReach::checksFindWhatTheyLookFor()
{
    QCOMPARE(namedClasses(QStringLiteral("/* QMenu */ QTreeView::item:hover,\n#x > QLabel{color:red}"
                                         "QPushButton#ok:pressed{} *{} .QSpinBox{}")),
             (QStringList{"QTreeView", "QLabel", "QPushButton", "QSpinBox"}));
    QVERIFY(namedClasses(QStringLiteral("background:white;border:none")).isEmpty());

    QWidget window;
    auto *view = new QTreeView(&window);
    auto *table = new QTableWidget(&window);
    const QList<QWidget *> reach = treeOf(&window);
    const struct
    {
        const char *sheet;
        const char *found;
    } cases[] = {
        {"QTreeWidget{color:#434343}", "names QTreeWidget, which no widget it reaches is"},
        {"QTreeView{color:#434343}", ""},
        {"QTableWidget{color:#434343}", ""},
        {"QMenu{color:#434343}", "names QMenu"},
    };
    for (const auto &c : cases) {
        const QString found = unreachedClasses(QLatin1String(c.sheet), reach).join(QLatin1Char('\n'));
        if (QLatin1String(c.found).isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.sheet), found)));
        else
            QVERIFY2(found.contains(QLatin1String(c.found)), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.sheet), found)));
    }
    // A tree widget beside the view: the rule exists, and misses the view.
    new QTreeWidget(&window);
    QVERIFY(unreachedClasses(QStringLiteral("QTreeWidget{color:#434343}"), treeOf(&window))
                .join(QLatin1Char('\n'))
                .contains(QLatin1String("names QTreeWidget and misses QWidget > QTreeView, a QTreeView")));
    Q_UNUSED(view);
    Q_UNUSED(table);

    // A window's bare properties reach a box it owns; its own named rule does not.
    const QImage alone = boxPicture(nullptr);
    QWidget bare;
    bare.setStyleSheet(QStringLiteral("border-radius:8px;background:#ffeeee"));
    QVERIFY(boxPicture(&bare) != alone);
    QWidget named;
    named.setObjectName(QStringLiteral("page"));
    named.setStyleSheet(QStringLiteral("QWidget#page{border-radius:8px;background:#ffeeee}"));
    QVERIFY(boxPicture(&named) == alone);
}

// The user and role editors give their own line edits a height and a
// frame; a window an editor owns (a box asking for a text) keeps the look it
// has anywhere else. The rule once named every line edit under the editor.
void tst_StyleReach::editorFieldRuleReachesItsOwnFieldsOnly()
{
    EditorDialog editor;
    auto *own = new QLineEdit(&editor);
    own->ensurePolished();
    QVERIFY2(own->sizeHint().height() >= 24, qPrintable(QStringLiteral("%1 px high").arg(own->sizeHint().height())));

    // The field of a box, at the size it asks for, as drawn.
    const auto asked = [](QWidget *owner, QSize *fieldSize) {
        QDialog box(owner);
        auto *field = new QLineEdit(QStringLiteral("12"), &box);
        box.ensurePolished();
        field->ensurePolished();
        *fieldSize = field->sizeHint();
        field->resize(*fieldSize);
        return field->grab().toImage();
    };
    QSize alone, owned;
    const QImage alonePicture = asked(nullptr, &alone);
    const QImage ownedPicture = asked(&editor, &owned);
    QCOMPARE(owned, alone);
    QVERIFY2(ownedPicture == alonePicture, "a box the editor owns draws its field otherwise than one alone");
}

void tst_StyleReach::boxesLookAsAloneOverEveryWindow_data()
{
    ClientWindows::addRows();
}

// A box belongs to a window: the one of the widget that asks, the modal one
// or the active one, or a page running as a window of its own. Over each a
// box looks as one made alone, whatever sheets the window and its owners set.
void tst_StyleReach::boxesLookAsAloneOverEveryWindow()
{
    QFETCH(int, row);
    QStringList findings;
    withWindow(row, [&](QWidget *root) {
        const QImage alone = boxPicture(nullptr);
        QSet<QString> seen;
        for (QWidget *w : treeOf(root)) {
            const bool page = w->parentWidget() && qobject_cast<QStackedWidget *>(w->parentWidget())
                              && w->parentWidget()->parentWidget() == w->window() && qobject_cast<MainWindow *>(w->window());
            const bool ownsBoxes = w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
            if (!(w->isWindow() && ownsBoxes) && !page)
                continue;
            const QString chain = sheetChain(w);
            if (chain.isEmpty() || seen.contains(chain))
                continue;
            seen.insert(chain);
            if (boxPicture(w) != alone)
                findings << QStringLiteral("%1: a box it owns looks other than one alone, under \"%2\"")
                                .arg(widgetPath(w), chain);
        }
    });
    for (const QString &line : qAsConst(findings))
        qInfo().noquote() << line;
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// Every sheet of the client, its own and each widget's: each class a rule
// names is among the widgets the sheet reaches (those of every widget it is
// set on), and a rule for one of Qt's item widgets reaches the views beside
// them.
void tst_StyleReach::sheetsNameLiveClasses()
{
    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> window(new MainWindow);
    window->showMainWidget();
    for (const ClientWindows::PageSlot &open : ClientWindows::pages()) {
        (window.get()->*open)();
        QCoreApplication::processEvents();
    }
    std::vector<std::unique_ptr<QWidget>> dialogs;
    for (const ClientWindows::Dialog &dialog : ClientWindows::dialogs()) {
        dialogs.emplace_back(dialog.make());
        dialogs.back()->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QList<QWidget *> everything = treeOf(window.get());
    for (const auto &dialog : dialogs)
        everything << treeOf(dialog.get());

    QHash<QString, QList<QWidget *>> reachOf;
    QHash<QString, QWidget *> firstWith;
    for (QWidget *w : qAsConst(everything)) {
        const QString sheet = w->styleSheet();
        if (sheet.isEmpty())
            continue;
        reachOf[sheet] << treeOf(w);
        if (!firstWith.contains(sheet))
            firstWith.insert(sheet, w);
    }
    QStringList findings;
    for (const QString &miss : unreachedClasses(m_styleSheet, everything))
        findings << QStringLiteral("the client's sheet %1").arg(miss);
    for (auto it = reachOf.cbegin(); it != reachOf.cend(); ++it) {
        for (const QString &miss : unreachedClasses(it.key(), it.value()))
            findings << QStringLiteral("%1: its sheet %2 (\"%3\")").arg(widgetPath(firstWith.value(it.key())), miss,
                                                                      excerpt(it.key()));
    }
    window->hide();
    findings.sort();
    for (const QString &line : qAsConst(findings))
        qInfo().noquote() << line;
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

void tst_StyleReach::titleButtonsKeepTheirSize_data()
{
    boxesLookAsAloneOverEveryWindow_data();
}

// The buttons of a title band (close, minimise, maximise, return: pictures of
// :/sysButton without text) show their picture at its own size: a dialog's
// rule for its text buttons stretched the user editor's close cross to
// 72 x 24. A picture drawn as the button's border stretches with it and must
// be the button's size; one drawn as its image or background must fit.
void tst_StyleReach::titleButtonsKeepTheirSize()
{
    QFETCH(int, row);
    QStringList findings;
    withWindow(row, [&](QWidget *root) {
        static const QRegularExpression picture(
            QStringLiteral("(border-image|image|background-image|picture)\\s*:\\s*url\\(\\s*[\"']?(:/(skin_)?sysButton/[^\"')]+)"));
        for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
            if (!button->text().isEmpty() || !button->isVisible())
                continue;
            if (button->mapTo(button->window(), QPoint(0, 0)).y() > 40)
                continue;
            QString sheet = button->styleSheet();
            if (auto *pic = qobject_cast<PushButton *>(button))
                sheet += QStringLiteral("picture:url(%1)").arg(pic->picName());
            const QRegularExpressionMatch m = picture.match(sheet);
            if (!m.hasMatch())
                continue;
            const QSize drawn = QImage(m.captured(2)).size();
            const bool stretches = m.captured(1) == QLatin1String("border-image") || m.captured(1) == QLatin1String("picture");
            const bool fits = stretches ? button->size() == drawn
                                        : button->width() >= drawn.width() && button->height() >= drawn.height();
            if (!fits)
                findings << QStringLiteral("%1: its %2x%3 %4 %5 is drawn at %6x%7")
                                .arg(widgetPath(button)).arg(drawn.width()).arg(drawn.height())
                                .arg(m.captured(1), m.captured(2)).arg(button->width()).arg(button->height());
        }
    });
    for (const QString &line : qAsConst(findings))
        qInfo().noquote() << line;
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

void tst_StyleReach::titleBandsSayWhatOpened_data()
{
    QTest::addColumn<int>("row");
    const QList<ClientWindows::Dialog> dialogs = ClientWindows::dialogs();
    for (int i = 0; i < dialogs.size(); ++i)
        QTest::newRow(dialogs.at(i).name) << int(ClientWindows::pages().size() + i);
}

// A dialog with a title band (the small dialogs, the user editors, the
// frameless ones given a band) shows its title in it: the e-map's "Add Map"
// showed an empty band.
void tst_StyleReach::titleBandsSayWhatOpened()
{
    QFETCH(int, row);
    withWindow(row, [&](QWidget *root) {
        QLabel *band = nullptr;
        for (const char *name : {"dialogTitle", "titleLabel", "dialogTitleBand"}) {
            if (!band)
                band = root->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        }
        // Windows without a band (the lock screen, pop-ups) have no title to show.
        if (!band && !qobject_cast<ShadowPop *>(root))
            return;
        QVERIFY2(band, "a small dialog without its title label");
        QVERIFY2(!band->text().trimmed().isEmpty(), qPrintable(widgetPath(root)));
    });
}

TAVREX_TEST_MAIN(tst_StyleReach)
#include "tst_stylereach.moc"
