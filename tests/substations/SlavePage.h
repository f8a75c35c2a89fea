/*
 * Drives the sub-station page through its own widgets, so a test goes the way an operator would. A
 * test calls show() first, then reaches the wizard through openWizard() or clickOperate() and
 * fills its first step with fillDeviceForm(). Dialogs are looked up among the application's
 * top-level windows, so a lookup can give null and callers check for it. Nothing is kept between
 * calls except in the widgets themselves.
 */
#pragma once

// Driving the sub-station page and its dialogs as the operator does.

#include "DeviceTree.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "SlaveChannel.h"
#include "SlaveInfo.h"
#include "SlaveSet.h"
#include "SlaveTable.h"
#include "SlaveUi.h"
#include "TreeProbe.h"
#include "CSearchTree.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace SlavePage {

// Gives the first visible top-level window of type T, or null; a hidden one waiting for deletion
// is passed over.
template <typename T>
T *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

// Lets deferred deletes run.
inline void settle()
{
    // processEvents() alone leaves deferred deletes pending here, so they are sent by name first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline void show(std::unique_ptr<SlaveUi> &page)
{
    page = std::make_unique<SlaveUi>();
    page->resize(1000, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

inline SlaveSet *openWizard(SlaveUi *page)
{
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    return shown<SlaveSet>();
}

inline QString stateOfRow(SlaveUi *page, int row)
{
    return page->table()->item(row, SlaveTable::StateColumn)->text();
}

inline void fillDeviceForm(SlaveInfo *form, const QString &name, const QString &ip, const QString &port,
                           const QString &user, const QString &password)
{
    const QList<QPair<QLineEdit *, QString>> fields{{form->nameEdit(), name},  {form->ipEdit(), ip},
                                                     {form->portEdit(), port}, {form->userEdit(), user},
                                                     {form->passwordEdit(), password}};
    for (const auto &field : fields) {
        field.first->selectAll();
        QTest::keyClick(field.first, Qt::Key_Backspace);
        // The click-free start at position 0 makes the typed parts fall into the address box from
        // its left end.
        if (field.first == form->ipEdit())
            field.first->setCursorPosition(0);
        QTest::keyClicks(field.first, field.second);
    }
}

// Clicks Delete (0) or Modify (1) of a row's cell, as the operator does.
inline void clickOperate(OperatorGroupButton *cell, int button)
{
    // A failed QVERIFY returns from this helper alone, so the calling test runs on.
    QVERIFY(cell);
    const QList<OperateButton *> buttons = cell->findChildren<OperateButton *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(buttons.size() > button);
    QPushButton *inner = buttons[button]->findChild<QPushButton *>();
    QVERIFY(inner);
    inner->click();
    // The cell reports its click queued.
    QCoreApplication::processEvents();
}

inline bool isChecked(SlaveChannel *page, const QString &name)
{
    auto *tree = page->tree()->findChild<DeviceTree *>();
    const TreeProbe::Row item = tree ? TreeProbe::findItem(tree, name) : TreeProbe::Row();
    return item && item->checkState(0) == Qt::Checked;
}

} // namespace SlavePage
