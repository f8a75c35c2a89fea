#pragma once

// Shared by the e-map tests: a working folder with its own "db_emap.db" and
// picture folder, a logged-in user who may edit maps, pictures made on the spot, the message box and the map
// dialog answered in place of the operator, and the store read back.

#include "CCommon.h"
#include "EMapEditWidget.h"
#include "MyPushButton.h"
#include "MapDBInfo.h"
#include "MapDevDBInfo.h"
#include "RecordBuffer.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace EmapTest {

inline QList<MapDBInfo> maps()
{
    MapDBInfo *rows = nullptr;
    int count = 0;
    SqlEmapDatabase::instance()->selectMaps(MapDBInfo(), rows, count);
    const auto release = qScopeGuard([&] { releaseRecordBuffer(rows, count); });
    QList<MapDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    return out;
}

inline MapDBInfo mapNamed(const QString &name)
{
    for (const MapDBInfo &m : maps()) {
        if (storeText(m.name) == name)
            return m;
    }
    return MapDBInfo();
}

// Every placed channel, of every map.
inline QList<MapDevDBInfo> placed(int mapid = -1)
{
    MapDevDBInfo *rows = nullptr;
    const int count = SqlEmapDatabase::instance()->selectMapDevices(mapid, rows);
    QList<MapDevDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    releaseRecordBuffer(rows, count);
    return out;
}

inline QStringList mapNames()
{
    QStringList names;
    for (const MapDBInfo &m : maps())
        names << storeText(m.name);
    return names;
}

inline QStringList pictureFiles()
{
    return QDir(SqlEmapDatabase::mapPictureFolder()).entryList(QDir::Files, QDir::Name);
}

// A picture of size in one colour with a mark that tells pictures apart.
inline QString makePicture(const QString &path, QColor colour, QSize size = QSize(800, 600))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2), colour.darker(200));
    painter.end();
    return image.save(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

// The working folder, the store and the messages of one test.
class Fixture
{
public:
    void start()
    {
        m_dir = std::make_unique<TempWorkDir>();
        messages.clear();
        answer = ZMessageBox::Yes;
        m_previous = ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
            messages << text;
            return answer;
        });
        // Editing maps is resource management (0x100); tests that take the
        // right away log in again.
        CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    }

    void stop()
    {
        ZMessageBox::setResponder(m_previous);
        SqlEmapDatabase::release();
        m_dir.reset();
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    QStringList messages;
    int answer = ZMessageBox::Yes;

private:
    std::unique_ptr<TempWorkDir> m_dir;
    ZMessageBox::Responder m_previous;
};

// Answers the next map dialog that opens: types the name, the picture path
// and the description and presses Save. A dialog that refuses the input is
// cancelled, so that the caller's exec returns. Unless required, no dialog
// may open at all.
inline void answerMapDialog(const QString &name, const QString &path, const QString &mark = QString(),
                            bool required = true)
{
    QTimer::singleShot(0, qApp, [=]() {
        auto *dialog = qobject_cast<EMapEditWidget *>(QApplication::activeModalWidget());
        if (!dialog && !required)
            return;
        QVERIFY2(dialog, "no map dialog is open");
        dialog->nameEdit()->clear();
        QTest::keyClicks(dialog->nameEdit(), name);
        dialog->pathEdit()->clear();
        QTest::keyClicks(dialog->pathEdit(), path);
        if (!mark.isNull())
            dialog->describeEdit()->setPlainText(mark);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QPointer<EMapEditWidget> open(dialog);
        // Save runs queued and checks the picture on a worker; what is still
        // open once the picture is checked was refused.
        QTimer::singleShot(0, qApp, [open]() {
            QTimer::singleShot(0, qApp, [open]() {
                QTRY_VERIFY(!open || !open->isCheckingPicture());
                if (open && open->isVisible())
                    open->reject();
            });
        });
    });
}

} // namespace EmapTest
