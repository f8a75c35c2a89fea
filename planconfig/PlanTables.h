#pragma once

#include "ChannelDBInfo.h"

#include <QString>

class CSearchTree;
class OperatorGroupButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The look and the cells shared by the tables and dialogs of the event-plan
// wizard.
class PlanTables
{
public:
    // White rows alternating with "#eeeff1", green selection, white 35 px
    // header sections; with a frame, a 1 px light-grey border around it.
    static QString tableStyle(bool bordered);
    // Buttons with a 1 px light-grey border, light green on hover, blue pressed.
    static QString buttonStyle();
    // The choice lists of the push dialogs.
    static QString comboStyle();

    // Rows 35 px high, no grid, vertical header hidden, whole rows selected,
    // no editing, no horizontal scroll bar, fixed unhighlighted sections.
    static void setUpTable(QTableWidget *table);
    // setUpTable, plus the 12 px font, no focus, text elided on the left,
    // scrolling per item and the last section stretched.
    static void setUpChannelTable(QTableWidget *table);

    // The channel of a stored key. One that has left every group keeps its
    // key (device, way and kind taken from it) and is named by it, so that
    // its row still stands for the stored channel and can be deleted.
    static ChannelDBInfo storedChannel(int key);
    // A centred channel cell: its name (also the tool tip), the channel key
    // under the user role, device and way under the two roles after it.
    static QTableWidgetItem *channelItem(const QString &name, int key, int deviceId, int way);
    // "Enable Live", checked, selectable only: the operator cannot change it.
    static QTableWidgetItem *liveItem(Qt::Alignment alignment);
    // The first row whose item in column 0 carries the key, -1 for none.
    static int rowOfKey(const QTableWidget *table, int key);
    // A cell showing only its Delete button, carrying the id.
    static OperatorGroupButton *deleteButton(int id, QWidget *parent);

    // Sets the check mark of the key's channel in the tree; key 0 reaches
    // every channel.
    static void setTreeCheck(CSearchTree *tree, int key, bool checked);
    // "Are you sure to cancel?": any answer but No consents.
    static bool confirmCancel();
};
