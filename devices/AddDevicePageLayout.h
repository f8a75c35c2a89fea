#pragma once

#include <QList>

class QWidget;

// Lays out the rows of the add/edit device dialog for a device kind.
class AddDevicePageLayout
{
public:
    struct Row
    {
        QWidget *label;   // null: a stretch stands in its place
        QWidget *field;
        QWidget *mark;    // null: no mark column
    };
    struct Parts
    {
        QList<Row> rows;          // rows 0 to 13 of the form
        QList<QWidget *> checks;  // row 14
        QList<QWidget *> buttons; // row 15
    };

    // Kinds 1 and 3: two columns, 680 x 350. Kind 2: one column of rows 0 to 5,
    // 7 and 15, 400 x 330; the rest is hidden. Replaces the dialog's layout.
    static void build(QWidget *dialog, int kind, const Parts &parts);
};
