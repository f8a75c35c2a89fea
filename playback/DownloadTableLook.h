#pragma once

#include <QList>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

// The look both download pages share: their tables, progress bars, top-bar
// buttons and centred cell labels.
class DownloadTableLook
{
public:
    static const QString &progressBarStyle();
    // No headers, no scroll bars, one whole row selectable, no editing, no
    // grid, no focus, alternating rows 42 pixels high, fixed sections with
    // the last one stretching.
    static void apply(QTableWidget *table, const QString &extraStyle = QString());
    // Each column gets its percentage of the table's width, rounded down.
    static void setColumnShares(QTableWidget *table, const QList<int> &percents);
    // White button with a grey border and red text under the pointer.
    static void styleTopButton(QPushButton *button, int width, int height);
    static QLabel *centredLabel(const QString &text, QWidget *parent = nullptr);
    static QLabel *centredPicture(const QString &picture, QWidget *parent = nullptr);
    // Deletes the row's cell widgets and the row.
    static void removeRow(QTableWidget *table, int row);
    static void clearRows(QTableWidget *table);
};
