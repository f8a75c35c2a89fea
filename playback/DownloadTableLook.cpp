/*
 * Gives tables, buttons and labels a common look and takes table rows apart again. The functions
 * are static and keep no state apart from one constant style text. A page calls apply once when it
 * builds its table, then setColumnShares after each resize, because the fixed sections do not
 * follow the width by themselves. Rows with cell widgets are taken out through removeRow, which
 * clearRows also uses.
 */
#include "DownloadTableLook.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

const QString &DownloadTableLook::progressBarStyle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString style = QStringLiteral(
        "QProgressBar{ height:20px;color:#898989;border:1px solid #c8c9cd;border-radius:1px;"
        "background:transparent;padding:0px;text-align:center; }"
        "QProgressBar::chunk{ background:#60b90d;border:none; }");
    return style;
}

void DownloadTableLook::apply(QTableWidget *table, const QString &extraStyle)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setDefaultSectionSize(42);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    // The extra style lands inside the QTableWidget braces, so it must be plain declarations such
    // as "border:1px solid #dddddd;", not a rule with its own selector.
    table->setStyleSheet(QStringLiteral("QTableWidget{ background:#ffffff;alternate-background-color:#eeeff1;"
                                        "selection-background-color:#ecf5fb;%1 }")
                             .arg(extraStyle));
}

void DownloadTableLook::setColumnShares(QTableWidget *table, const QList<int> &percents)
{
    const int width = table->width();
    // Stops at the shorter of the two lists. Multiplying first keeps the precision: 605 * 30 / 100
    // gives 181, and the pixels lost to rounding go to the stretching last column.
    for (int column = 0; column < percents.size() && column < table->columnCount(); ++column)
        table->setColumnWidth(column, width * percents.at(column) / 100);
}

void DownloadTableLook::styleTopButton(QPushButton *button, int width, int height)
{
    button->setFixedSize(width, height);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{ background:#ffffff;border:1px solid #c8c9cd;color:#434343; }"
                                         "QPushButton:hover{ color:#d60000; }"));
}

QLabel *DownloadTableLook::centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *DownloadTableLook::centredPicture(const QString &picture, QWidget *parent)
{
    QLabel *label = centredLabel(QString(), parent);
    label->setPixmap(QPixmap(picture));
    return label;
}

void DownloadTableLook::removeRow(QTableWidget *table, int row)
{
    if (row < 0 || row >= table->rowCount())
        return;
    // A row button may be the one whose click runs this: its widget goes
    // once the click's handling has returned.
    for (int column = 0; column < table->columnCount(); ++column) {
        if (QWidget *cell = table->cellWidget(row, column)) {
            // Deletion waits for the event loop; hiding keeps the widget from showing until then.
            cell->hide();
            cell->deleteLater();
        }
    }
    table->removeRow(row);
}

void DownloadTableLook::clearRows(QTableWidget *table)
{
    // From the bottom up, since removing a row shifts the ones below it: three rows go as 2, 1, 0.
    for (int row = table->rowCount() - 1; row >= 0; --row)
        removeRow(table, row);
}
