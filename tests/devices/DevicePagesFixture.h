#pragma once

// Shared by the tests of the device pages and dialogs: the device fixture plus
// the stand-ins of the face-terminal SDK and the configuration library, the
// resource window's page registry, and small drivers of the pages' widgets.

#include "BusyWidget.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DevicesFixture.h"
#include "DornConfigTestControl.h"
#include "FerolaTestControl.h"
#include "GlobalDataCenter.h"
#include "ResourcePages.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QtTest>

class DevicePagesFixture : public DevicesFixture
{
public:
    void start(const QByteArray &installation = QByteArray())
    {
        DevicesFixture::start(installation);
        FerolaTest::reset();
        DornConfigTest::reset();
        DornConfigTest::setDialogShown(false);
        ResourcePages::clear();
    }

    void stop()
    {
        DevicesFixture::stop();
        GlobalDataCenter::release();
        ResourcePages::clear();
        FerolaTest::reset();
        DornConfigTest::reset();
    }

    // What the busy indicator does after 30 seconds without a stop.
    static void passBusyTimeout(BusyWidget *busy)
    {
        QVERIFY(busy->isAnimating());
        for (int i = 0; i < 30; ++i)
            busy->changePicture();
    }

    template <class T = QWidget>
    static T *child(QObject *parent, const char *name)
    {
        T *w = parent->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no child named %s", name);
        return w;
    }

    static void click(QObject *parent, const char *name)
    {
        auto *button = child<QAbstractButton>(parent, name);
        QVERIFY(button);
        QVERIFY2(button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void type(QObject *parent, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(parent, name);
        QVERIFY(edit);
        edit->setText(text);
    }

    static QString text(QObject *parent, const char *name)
    {
        auto *edit = child<QLineEdit>(parent, name);
        return edit ? edit->text() : QStringLiteral("<none>");
    }

    // The texts of a row's cells; cells drawn as controls count as empty.
    static QStringList rowTexts(const QAbstractItemView *table, int row)
    {
        QStringList out;
        const QAbstractItemModel *model = table->model();
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->index(row, c).data().toString();
        return out;
    }

    static DeviceDBInfo stored(int id)
    {
        DeviceDBInfo dev;
        CDevManager::instance()->GetDevice(id, &dev);
        return dev;
    }

    static QList<int> storedIds() { return CDevManager::instance()->GetDeviceMap().keys(); }
};
