// Return held a moment, as an operator's finger holds it, in a window over a
// dialog: the file chooser, a message box or a drop-down list closed on the
// press, and the key's repeats reached the dialog beneath: its main action
// ran, or its focused button was pressed again and the chooser came back. A
// box the press opened was closed by the repeats before it could be read.
// Each window takes the keystroke that went down in it, and no more; a held
// key in the dialog's own field does its main action once.
#include "HeldKey.h"
#include "KeyboardChooser.h"

#include "FileChooser.h"
#include "KeyboardReturn.h"
#include "ShadowPop.h"
#include "TempWorkDir.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A dialog as the client's small ones are: a name, notes, a kind to choose,
// a file chosen through the chooser, and OK as its main action, which asks
// for the name when it is empty.
class FormDialog : public ShadowPop
{
public:
    FormDialog()
        : name(new QLineEdit(this))
        , notes(new QPlainTextEdit(this))
        , kind(new QComboBox(this))
        , file(new QLineEdit(this))
        , select(new QPushButton(QStringLiteral("Select..."), this))
        , ok(new QPushButton(QStringLiteral("OK"), this))
    {
        resize(460, 360);
        setTitle(QStringLiteral("Form"));
        kind->addItems({QStringLiteral("Staff"), QStringLiteral("Guest"), QStringLiteral("Contractor")});
        auto *page = new QVBoxLayout(this);
        page->addSpacing(40);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(notes), static_cast<QWidget *>(kind),
                           static_cast<QWidget *>(file), static_cast<QWidget *>(select), static_cast<QWidget *>(ok)})
            page->addWidget(w);
        connect(select, &QPushButton::clicked, this, [this] {
            ++choosers;
            const QString path = FileChooser::openFileName(this, QStringLiteral("Select a file"), QDir::currentPath(),
                                                           QStringLiteral("Text (*.txt)"));
            if (!path.isEmpty())
                file->setText(path);
        });
        connect(ok, &QPushButton::clicked, this, [this] {
            ++saves;
            if (name->text().isEmpty())
                ZMessageBox::showMessage(this, QStringLiteral("Name can't be empty!"), ZMessageBox::Ok);
        });
        setMainButton(ok);
    }

    QLineEdit *name;
    QPlainTextEdit *notes;
    QComboBox *kind;
    QLineEdit *file;
    QPushButton *select;
    QPushButton *ok;
    int saves = 0;
    int choosers = 0;
};

QWidget *visibleTopLevel(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className))
            return w;
    return nullptr;
}

bool waitForKeyboard(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 10000);
}

} // namespace

class tst_HeldReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aHeldKeyStaysInItsWindow_data();
    void aHeldKeyStaysInItsWindow();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_HeldReturn::initTestCase()
{
    m_dir = std::make_unique<TempWorkDir>();
    // As the client: a window that goes hands the keyboard to the one beneath.
    KeyboardReturn::install(qApp);
    QFile chosen(m_dir->filePath(QStringLiteral("chosen.txt")));
    QVERIFY(chosen.open(QIODevice::WriteOnly));
}

void tst_HeldReturn::cleanupTestCase()
{
    m_dir.reset();
}

enum Where {
    ChooserOpenedByAButton,
    BoxOverTheDialog,
    DropDownList,
    BoxOpenedByThePress,
    DialogField,
    DialogTextBox,
};

void tst_HeldReturn::aHeldKeyStaysInItsWindow_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct
    {
        const char *name;
        Where where;
    } rows[] = {
        {"file chooser opened by a focused button", ChooserOpenedByAButton},
        {"message box over the dialog", BoxOverTheDialog},
        {"drop-down list", DropDownList},
        {"message box the press opened", BoxOpenedByThePress},
        {"the dialog's own field", DialogField},
        {"the dialog's text box", DialogTextBox},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, Return", row.name) << int(row.where) << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", row.name) << int(row.where) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void tst_HeldReturn::aHeldKeyStaysInItsWindow()
{
    QFETCH(int, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormDialog dialog;
    dialog.show();
    QVERIFY(waitForKeyboard(&dialog));
    HeldKey held(key, Qt::KeyboardModifiers(modifiers));
    const QString chosen = m_dir->filePath(QStringLiteral("chosen.txt"));
    if (where != BoxOpenedByThePress)
        QTest::keyClicks(dialog.name, QStringLiteral("Ada"));
    QStringList faults;

    switch (Where(where)) {
    case ChooserOpenedByAButton: {
        // The real chooser, answered from the keyboard; the Select button
        // keeps the dialog's focus meanwhile.
        KeyboardChooser chooser(chosen, held);
        QTest::mouseClick(dialog.select, Qt::LeftButton);
        QVERIFY2(chooser.fault().isEmpty(), qPrintable(chooser.fault()));
        QVERIFY(waitForKeyboard(&dialog));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.select));
        held.repeat(5);
        held.release();
        QVERIFY2(dialog.choosers == 1, qPrintable(QStringLiteral("the chooser came %1 times").arg(dialog.choosers)));
        QCOMPARE(dialog.file->text(), chosen);
        break;
    }
    case BoxOverTheDialog: {
        std::unique_ptr<ZMessageBox> box(ZMessageBox::create(QStringLiteral("Saved."), ZMessageBox::Ok, QString(), 0, &dialog));
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        QVERIFY(waitForKeyboard(box.get()));
        QVERIFY(held.press());
        QVERIFY2(!box->isVisible(), "Return did not close the box");
        QVERIFY(waitForKeyboard(&dialog));
        held.repeat(5);
        held.release();
        break;
    }
    case DropDownList: {
        dialog.kind->setFocus();
        dialog.kind->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(HeldKey::keyboardWidget(), Qt::Key_Down);
        QVERIFY(held.press());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        held.repeat(5);
        held.release();
        QCOMPARE(dialog.kind->currentText(), QStringLiteral("Guest"));
        break;
    }
    case BoxOpenedByThePress: {
        // The box the main action asks with is read before it goes: the
        // press opened it, the repeats leave it open, a new press closes it.
        bool stayed = false;
        QTimer::singleShot(0, &dialog, [&] {
            QPointer<QWidget> box = visibleTopLevel("ZMessageBox");
            if (!box || !waitForKeyboard(box)) {
                faults << QStringLiteral("no box asked for the name");
                return;
            }
            held.repeat(5);
            held.release();
            stayed = box && box->isVisible();
            if (stayed)
                HeldKey(Qt::Key_Return).tap();
        });
        dialog.name->setFocus();
        QVERIFY(held.press());
        QVERIFY2(stayed, "the held key closed the box it opened");
        QVERIFY(waitForKeyboard(&dialog));
        QCOMPARE(dialog.saves, 1);
        dialog.saves = 0;
        QTest::keyClicks(dialog.name, QStringLiteral("Ada"));
        break;
    }
    case DialogField:
        dialog.name->setFocus();
        QVERIFY(held.press());
        held.repeat(5);
        held.release();
        QCOMPARE(dialog.saves, 1);
        dialog.saves = 0;
        break;
    case DialogTextBox:
        // A held key stays a held key in the window it went down in.
        dialog.notes->setFocus();
        QVERIFY(held.press());
        held.repeat(5);
        held.release();
        QCOMPARE(dialog.notes->toPlainText(), QString(6, QLatin1Char('\n')));
        break;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(dialog.isVisible(), "the dialog closed");
    QVERIFY2(dialog.saves == 0, qPrintable(QStringLiteral("the main action ran %1 times").arg(dialog.saves)));
    QCOMPARE(dialog.name->text(), QStringLiteral("Ada"));

    // The next keystroke in the dialog's field is the operator's own.
    dialog.name->setFocus();
    QVERIFY(HeldKey(key, Qt::KeyboardModifiers(modifiers)).tap());
    QCOMPARE(dialog.saves, 1);
}

TAVREX_TEST_MAIN(tst_HeldReturn)
#include "tst_heldreturn.moc"
