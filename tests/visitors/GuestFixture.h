#pragma once

// Shared by the guest-record tests: the core over the stand-in module, the
// alarm hub with the face alarms subscribed, a fresh visitor store per test,
// and drivers for the menus and pop-ups the pages open.

#include "CoreOpsFixture.h"
#include "FakeCoreOwners.h"
#include "GuestEditWindow.h"
#include "MessageCenter.h"
#include "SqlVisitorDatabase.h"
#include "StoreText.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <functional>
#include <memory>

// What a menu that opened offered, and whether an entry was clicked.
struct MenuAnswer
{
    QStringList offered;
    bool clicked = false;
};

class GuestFixture
{
public:
    void start()
    {
        core.start();
        // Guest records and organisations are resource management (0x100).
        CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
        LogicMdlTest::resetScripts();
        subscriptions = std::make_unique<FakeAlarmSubscriptions>();
        MessageCenter::instance()->setPopupStatus(true);
    }

    void stop()
    {
        SqlVisitorDatabase::release();
        MessageCenter::release();
        subscriptions.reset();
        core.stop();
    }

    // An empty store and picture folder for the next test.
    void freshStore()
    {
        SqlVisitorDatabase::release();
        QFile::remove(core.path(SqlVisitorDatabase::fileName()));
        QDir(core.path(QStringLiteral("facedb"))).removeRecursively();
        LogicMdlTest::clearCommandLog();
        LogicMdlTest::clearDirectCallLog();
    }

    static SqlVisitorDatabase *store() { return SqlVisitorDatabase::instance(); }

    static PersonDBInfo guest(int personId, const QString &name, int org, const QString &picture = QString())
    {
        PersonDBInfo p;
        p.personId = personId;
        setStoreText(p.name, name);
        p.org = org;
        setStoreText(p.certificate, QStringLiteral("C%1").arg(personId));
        setStoreText(p.company, QStringLiteral("Unit %1").arg(personId));
        setStoreText(p.picturePath, picture);
        return p;
    }

    static void addGuests(int org, int count, int firstId = 1)
    {
        for (int i = 0; i < count; ++i) {
            const int id = firstId + i;
            QVERIFY(store()->insertPerson(guest(id, QStringLiteral("Guest %1").arg(id), org), 0) == 0);
        }
    }

    // A JPEG whose pixels depend on seed, in the working folder; its path.
    QString jpeg(const QString &name, int seed, const QSize &size = QSize(120, 160)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
        QPainter painter(&image);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(seed));
        painter.end();
        const QString file = core.path(name);
        image.save(file, "JPEG");
        return file;
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The feature the module takes from that picture file.
    static QByteArray featureOf(const QString &file)
    {
        const int units = int(CCommon::instance()->GetFaceFeatureSize());
        QByteArray feature(units * 4, '\0');
        const QByteArray path = file.toUtf8();
        if (CCommon::instance()->ExtractFaceFeature(path.constData(), nullptr, 0, 0, 0, 0, 0, feature.data()) != 1)
            return QByteArray();
        return feature;
    }

    // A face-unknown (or other type) alarm with a picture file, through the
    // module's callback and the hub's tick.
    static bool raiseFaceAlarm(int type, const QString &picture)
    {
        Kavo_Proto_t rec = cleared(LM_ALARM_EVENT);
        rec.nArg1 = type;
        rec.nArg2 = 1;
        putBytes(rec.szText1, "40");
        putBytes(rec.szText2, "2026-12-15 10:00:00");
        putBytes(rec.szData, picture.toUtf8());
        LogicMdlTest::clearDeliveryLog();
        if (!LogicMdlTest::injectReport(rec) || !LogicMdlTest::waitForDeliveries(1, 10000, LM_ALARM_EVENT))
            return false;
        QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        // The hub hands an alarm with a picture on once its picture is kept
        // under the client's name, off this thread.
        if (!QTest::qWaitFor([] { return MessageCenter::instance()->pendingCount() == 0; }, 20000))
            return false;
        // An editor waiting for a face reads the alarm's picture on a
        // picture worker.
        GuestEditWindow *editor = topLevel<GuestEditWindow>();
        return !editor || QTest::qWaitFor([editor] { return !editor->isReadingPicture(); }, 20000);
    }

    // The 903 commands sent since the log was cleared: (person id, action).
    static QList<QPair<int, int>> guestCommands()
    {
        QList<QPair<int, int>> out;
        for (const auto &entry : LogicMdlTest::commandLog(LM_GUEST_ADD))
            out << qMakePair(entry.record.nArg1, entry.record.nArg2);
        return out;
    }

    // Runs act on the next menu that pops up, inside its loop; call before
    // the press that opens it.
    static void onNextMenu(const std::function<void(QMenu *)> &act)
    {
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            act(menu);
        });
        timer->start();
    }

    // Clicks the entry named text of the next menu that pops up (an empty
    // text closes it unchosen).
    static std::shared_ptr<MenuAnswer> answerNextMenu(const QString &text)
    {
        auto answer = std::make_shared<MenuAnswer>();
        onNextMenu([answer, text](QMenu *menu) {
            QAction *target = nullptr;
            for (QAction *action : menu->actions()) {
                answer->offered << action->text();
                if (!text.isEmpty() && action->text() == text)
                    target = action;
            }
            if (!target) {
                menu->close();
                return;
            }
            answer->clicked = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        });
        return answer;
    }

    // The visible top-level widget of that class opened last; null when none.
    template <typename T>
    static T *topLevel()
    {
        T *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                found = t;
        }
        return found;
    }

    CoreOpsFixture core;
    std::unique_ptr<FakeAlarmSubscriptions> subscriptions;
};
