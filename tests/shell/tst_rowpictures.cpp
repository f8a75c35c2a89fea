// The picture buttons of a table's rows read on the row they lie on, also
// when the row is selected: the face-library rows drew their Import and
// Export arrows (#336699) on the selection's blue at 1.32:1, and Delete and
// Modify at 1.5:1 and 1.9:1. Read from a grab under the client's style
// sheet; a picture that is not a text needs 3:1 against its ground.
#include "FaceLibraryInfoTable.h"
#include "FaceText.h"
#include "KORNET_FACE_LIBRARY.h"
#include "Legibility.h"
#include "OperateButton.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <memory>

class tst_RowPictures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faceLibraryRowPicturesRead_data();
    void faceLibraryRowPicturesRead();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_RowPictures::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void tst_RowPictures::cleanup()
{
    qApp->setStyleSheet(QString());
    m_dir.reset();
}

void tst_RowPictures::faceLibraryRowPicturesRead_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain row") << 0 << false;
    QTest::newRow("alternate row") << 1 << false;
    QTest::newRow("selected row") << 0 << true;
    QTest::newRow("selected alternate row") << 1 << true;
}

void tst_RowPictures::faceLibraryRowPicturesRead()
{
    QFETCH(int, row);
    QFETCH(bool, selected);
    FaceLibraryInfoTable table;
    for (int i = 0; i < 2; ++i) {
        KORNET_FACE_LIBRARY record;
        std::memset(&record, 0, sizeof record);
        FaceText::setId(record.szLibId, QStringLiteral("lib%1").arg(i));
        FaceText::setGbk(record.szLibName, QStringLiteral("Library %1").arg(i));
        record.nPersonNum = 12;
        table.addLibraryRow(record);
    }
    table.resize(1000, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    if (selected)
        table.selectRow(row);
    QCoreApplication::processEvents();
    QWidget *cell = table.cellWidget(row, 5);
    QVERIFY(cell);
    const QImage grab = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList faults;
    for (const char *name : {"delete", "modify", "import", "export"}) {
        auto *operate = cell->findChild<OperateButton *>(QLatin1String(name));
        QVERIFY2(operate, name);
        auto *picture = operate->findChild<QPushButton *>();
        QVERIFY2(picture, name);
        const QRect at(picture->mapTo(&table, QPoint(0, 0)), picture->size());
        const double ratio = Legibility::textContrast(grab, at);
        if (ratio < 3.0)
            faults << QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(ratio, 0, 'f', 2);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

TAVREX_TEST_MAIN(tst_RowPictures)
#include "tst_rowpictures.moc"
