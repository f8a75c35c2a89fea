// Photos fit the slots their dialogs show for them. The face library's Add
// Person showed a 4:3 photo 260 px wide over a 160 px slot, the gate's Add
// Person 160 px over a 120 px slot with its "x" straddling the picture's
// edge. Read from grabs of the dialogs under the client's style sheet: the
// slot is the placeholder face fitted into its label, the photo is a plain
// colour the placeholder never holds.
#include "AddPersonPage.h"
#include "AddPersonWidget.h"
#include "CCommon.h"
#include "ClickedLabel.h"
#include "Legibility.h"
#include "MessageBoxRecorder.h"
#include "PlaceholderPicture.h"
#include "ServiceLifetime.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Dialog
{
    std::function<QWidget *()> make;
    std::function<ClickedLabel *(QWidget *)> slot;
    std::function<QLineEdit *(QWidget *)> name;
};

Dialog dialogNamed(const QString &name)
{
    if (name == QLatin1String("face"))
        return {[] { return new AddPersonPage(1, 0); },
                [](QWidget *dialog) { return dialog->findChild<ClickedLabel *>(QStringLiteral("picture0")); },
                [](QWidget *dialog) { return dialog->findChild<QLineEdit *>(QStringLiteral("name")); }};
    return {[] { return new AddPersonWidget(0); },
            [](QWidget *dialog) { return static_cast<AddPersonWidget *>(dialog)->pictureSlot(0); },
            [](QWidget *dialog) { return static_cast<AddPersonWidget *>(dialog)->nameEdit(); }};
}

bool isPhoto(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// Where the photo's colour lies in the grab.
QRect photoIn(const QImage &grab)
{
    QRect found;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            if (isPhoto(grab.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

} // namespace

class tst_PhotoSlots : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void photosFitTheirSlots_data();
    void photosFitTheirSlots();
    void removeCrossReadsOnAnyPhoto_data();
    void removeCrossReadsOnAnyPhoto();
    void keyboardComesBackOnceAPhotoIsRead_data();
    void keyboardComesBackOnceAPhotoIsRead();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_PhotoSlots::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    Theme::installDefaultFile();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
}

void tst_PhotoSlots::cleanup()
{
    qApp->setStyleSheet(QString());
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_PhotoSlots::photosFitTheirSlots_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("photo");
    for (const char *dialog : {"face", "gate"}) {
        QTest::addRow("%s Add Person, 4:3 photo", dialog) << dialog << QSize(400, 300);
        QTest::addRow("%s Add Person, 3:4 photo", dialog) << dialog << QSize(300, 400);
        QTest::addRow("%s Add Person, square photo", dialog) << dialog << QSize(300, 300);
    }
}

void tst_PhotoSlots::photosFitTheirSlots()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, photo);
    MessageBoxRecorder boxes;
    QImage plain(photo, QImage::Format_RGB32);
    plain.fill(QColor(0, 0, 255));
    const QString path = m_dir->filePath(QStringLiteral("photo.jpg"));
    QVERIFY(plain.save(path, "JPG", 95));

    const Dialog made = dialogNamed(dialog);
    const std::unique_ptr<QWidget> shown(made.make());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    ClickedLabel *label = made.slot(shown.get());
    QVERIFY(label);
    label->setPicture(path);
    QTRY_VERIFY_WITH_TIMEOUT(!label->isLoading(), 20000);
    QCOMPARE(label->picturePath(), path);

    const QSize slotSize = placeholderFace().size().scaled(label->size(), Qt::KeepAspectRatio);
    const QRect slot(QPoint((label->width() - slotSize.width()) / 2, (label->height() - slotSize.height()) / 2),
                     slotSize);
    const QRect drawn = photoIn(label->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(slot.contains(drawn),
             qPrintable(QStringLiteral("photo drawn %1x%2 at (%3,%4), slot %5x%6 at (%7,%8)")
                            .arg(drawn.width()).arg(drawn.height()).arg(drawn.x()).arg(drawn.y())
                            .arg(slot.width()).arg(slot.height()).arg(slot.x()).arg(slot.y())));
    // As large as the slot lets it be: it fills the slot's width or height.
    QVERIFY2(drawn.width() >= slot.width() - 2 || drawn.height() >= slot.height() - 2,
             qPrintable(QStringLiteral("photo drawn %1x%2 in a slot of %3x%4")
                            .arg(drawn.width()).arg(drawn.height()).arg(slot.width()).arg(slot.height())));

    // Under the pointer the "x" shows on the picture, not across its edge.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    auto *remove = label->findChild<QPushButton *>();
    QVERIFY(remove);
    QVERIFY(remove->isVisible());
    QVERIFY2(drawn.contains(remove->geometry()),
             qPrintable(QStringLiteral("x at (%1,%2) %3x%4, photo at (%5,%6) %7x%8")
                            .arg(remove->x()).arg(remove->y()).arg(remove->width()).arg(remove->height())
                            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
    QVERIFY(boxes.texts.isEmpty());
}

void tst_PhotoSlots::removeCrossReadsOnAnyPhoto_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QColor>("photo");
    QTest::addColumn<QString>("state");
    const struct
    {
        const char *name;
        QColor colour;
    } photos[] = {{"grey", QColor(128, 128, 128)},
                  {"light grey", QColor(200, 200, 200)},
                  {"white", Qt::white},
                  {"black", Qt::black},
                  {"red", QColor(200, 40, 30)}};
    for (const char *dialog : {"face", "gate"}) {
        for (const auto &photo : photos) {
            for (const char *state : {"shown", "hovered", "pressed"})
                QTest::addRow("%s Add Person, %s photo, %s", dialog, photo.name, state)
                    << dialog << photo.colour << state;
        }
    }
}

// The "x" that removes a chosen photo was a grey cross on the photo itself:
// 1.25:1 on a grey photo. Read from a grab under the client's style sheet,
// the cross stands out from what lies around it at 4.5:1 on every photo.
void tst_PhotoSlots::removeCrossReadsOnAnyPhoto()
{
    QFETCH(QString, dialog);
    QFETCH(QColor, photo);
    QFETCH(QString, state);
    MessageBoxRecorder boxes;
    QImage plain(QSize(300, 400), QImage::Format_RGB32);
    plain.fill(photo);
    const QString path = m_dir->filePath(QStringLiteral("photo.png"));
    QVERIFY(plain.save(path, "PNG"));

    const Dialog made = dialogNamed(dialog);
    const std::unique_ptr<QWidget> shown(made.make());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    ClickedLabel *label = made.slot(shown.get());
    QVERIFY(label);
    label->setPicture(path);
    QTRY_VERIFY_WITH_TIMEOUT(!label->isLoading(), 20000);
    QCOMPARE(label->picturePath(), path);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    auto *remove = label->findChild<QPushButton *>();
    QVERIFY(remove);
    QVERIFY(remove->isVisible());
    if (state == QLatin1String("hovered"))
        remove->setAttribute(Qt::WA_UnderMouse, true);
    else if (state == QLatin1String("pressed"))
        remove->setDown(true);
    remove->update();
    const QImage grab = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    remove->setDown(false);
    remove->setAttribute(Qt::WA_UnderMouse, false);
    // The middle of the button, where the cross is drawn: its strokes
    // against the ground they are drawn on.
    const QRect at = remove->geometry();
    const QRect middle(at.x() + at.width() / 4, at.y() + at.height() / 4, at.width() / 2, at.height() / 2);
    const double ratio = Legibility::textContrast(grab, middle);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("the cross reads %1:1 on a %2 photo, %3")
                                          .arg(ratio, 0, 'f', 2).arg(photo.name(), state)));
    QVERIFY(boxes.texts.isEmpty());
}

void tst_PhotoSlots::keyboardComesBackOnceAPhotoIsRead_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("face Add Person") << QStringLiteral("face");
    QTest::newRow("gate Add Person") << QStringLiteral("gate");
}

// While a chosen photo is read the fields are off, which handed the keyboard
// on to Cancel: what the operator typed next went nowhere, and Return closed
// the dialog (the gate's with nothing added). It goes back to the field.
void tst_PhotoSlots::keyboardComesBackOnceAPhotoIsRead()
{
    QFETCH(QString, dialog);
    MessageBoxRecorder boxes;
    QImage plain(QSize(300, 400), QImage::Format_RGB32);
    plain.fill(QColor(0, 0, 255));
    const QString path = m_dir->filePath(QStringLiteral("photo.jpg"));
    QVERIFY(plain.save(path, "JPG", 95));

    const Dialog made = dialogNamed(dialog);
    const std::unique_ptr<QWidget> shown(made.make());
    shown->show();
    shown->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), shown.get());
    QLineEdit *name = made.name(shown.get());
    QVERIFY(name);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Ada"));
    ClickedLabel *label = made.slot(shown.get());
    QVERIFY(label);
    label->setPicture(path);
    QVERIFY(!name->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!label->isLoading(), 20000);
    QCOMPARE(label->picturePath(), path);
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == name, qPrintable(QStringLiteral("the keyboard is in %1")
                                              .arg(keyboard ? QStringLiteral("%1 \"%2\"")
                                                                  .arg(QString::fromLatin1(keyboard->metaObject()->className()),
                                                                       keyboard->property("text").toString())
                                                            : QStringLiteral("no widget"))));
    QTest::keyClicks(keyboard, QStringLiteral("Berg"));
    QCOMPARE(name->text(), QStringLiteral("AdaBerg"));
    QVERIFY(boxes.texts.isEmpty());
}

TAVREX_TEST_MAIN(tst_PhotoSlots)
#include "tst_photoslots.moc"
