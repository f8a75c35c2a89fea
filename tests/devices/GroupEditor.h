#pragma once

// The group editor of the channel-group tests: its parts, and steps run
// while it is open modally.

#include "CSearchTree.h"
#include "ChannelTableManageWidget.h"
#include "DeviceTree.h"
#include "GroupSetWidget.h"
#include "GroupView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>

struct Editor
{
    GroupSetWidget *dialog;
    QLineEdit *name;
    DeviceTree *source;
    ChannelTableManageWidget *table;
    QPushButton *ok;
    QPushButton *cancel;
};

inline Editor partsOf(GroupSetWidget *dialog)
{
    return {dialog, dialog->findChild<QLineEdit *>("groupName"),
            dialog->findChild<CSearchTree *>("sourceTree")->findChild<DeviceTree *>(),
            dialog->findChild<ChannelTableManageWidget *>("channelTable"),
            dialog->findChild<QPushButton *>("ok"), dialog->findChild<QPushButton *>("cancel")};
}

// Runs steps while the editor that open() starts is modal; the editor is
// closed afterwards whatever the steps did.
inline void whileEditing(GroupView *view, const std::function<void()> &open, const std::function<void(Editor)> &steps)
{
    bool ran = false;
    QTimer::singleShot(0, view, [&]() {
        GroupSetWidget *dialog = view->editor();
        auto close = qScopeGuard([dialog]() {
            if (dialog->isVisible())
                dialog->reject();
        });
        ran = true;
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        steps(partsOf(dialog));
    });
    open();
    QVERIFY(ran);
}
