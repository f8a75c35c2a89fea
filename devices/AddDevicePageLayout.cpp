/*
 * Arranges the widgets of the device form in one or two columns, depending on the kind, and sets
 * the dialog's fixed size. The rows are chosen by their position in Parts, so their order is a
 * contract with the caller. Widgets are neither created nor deleted here, only placed, shown or
 * hidden, which allows repeated calls when the kind changes.
 */
#include "AddDevicePageLayout.h"

#include <QBoxLayout>
#include <QWidget>

namespace {

// The returned layout has no parent yet and belongs to the one it is added to. Without a label,
// the stretch pushes the field to the right, so the info button ends level with the fields above
// it.
QHBoxLayout *rowLayout(const AddDevicePageLayout::Row &row)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(5);
    if (row.label)
        line->addWidget(row.label);
    else
        line->addStretch();
    line->addWidget(row.field);
    if (row.mark)
        line->addWidget(row.mark);
    return line;
}

// With stretchBefore the spare width is shared out before the widgets and none follows the last,
// which therefore ends at the right edge.
QHBoxLayout *spreadLayout(const QList<QWidget *> &widgets, bool stretchBefore)
{
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets) {
        if (stretchBefore)
            line->addStretch();
        line->addWidget(w);
    }
    return line;
}

void setRowVisible(const AddDevicePageLayout::Row &row, bool visible)
{
    for (QWidget *w : {row.label, row.field, row.mark}) {
        if (w)
            w->setVisible(visible);
    }
}

} // namespace

void AddDevicePageLayout::build(QWidget *dialog, int kind, const Parts &parts)
{
    // A widget can hold only one layout, so the old one has to go first. Deleting it leaves the
    // widgets alive, as they belong to the dialog.
    delete dialog->layout();
    auto *outer = new QHBoxLayout(dialog);
    const QList<Row> &rows = parts.rows;

    if (kind == 2) {
        auto *column = new QVBoxLayout;
        for (int i : {0, 1, 2, 3, 4, 5, 7})
            column->addLayout(rowLayout(rows[i]));
        column->addSpacing(12);
        column->addLayout(spreadLayout(parts.buttons, true));
        // Spare width is split 1 to 2. A row of 110 + 5 + 180 + 5 + 20 = 320 pixels leaves 80 of
        // 400, about 27 on the left and 53 on the right.
        outer->addStretch(1);
        outer->addLayout(column);
        outer->addStretch(2);
        outer->setContentsMargins(0, 54, 0, 20);
        // Rows left out of the layout would otherwise stay visible at their old places.
        for (int i : {6, 8, 9, 10, 11, 12, 13})
            setRowVisible(rows[i], false);
        for (QWidget *check : parts.checks)
            check->hide();
        dialog->setFixedSize(400, 330);
        return;
    }

    auto *left = new QVBoxLayout;
    for (int i = 0; i <= 6; ++i)
        left->addLayout(rowLayout(rows[i]));
    left->addSpacing(12);
    left->addLayout(rowLayout(rows[7]));
    auto *right = new QVBoxLayout;
    for (int i = 8; i <= 13; ++i)
        right->addLayout(rowLayout(rows[i]));
    right->addLayout(spreadLayout(parts.checks, false));
    right->addSpacing(12);
    right->addLayout(spreadLayout(parts.buttons, true));
    // Brings back what a decoder layout hid. A caller that wants some of these rows hidden must do
    // so after this call.
    for (int i = 0; i <= 13; ++i)
        setRowVisible(rows[i], true);
    for (QWidget *check : parts.checks)
        check->show();
    outer->addStretch(1);
    outer->addLayout(left);
    outer->addLayout(right);
    outer->addStretch(3);
    outer->setContentsMargins(0, 54, 10, 20);
    dialog->setFixedSize(680, 350);
}
