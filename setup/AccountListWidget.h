#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

// Frame shared by the user and role lists: a table whose last header
// section carries the floating add button, rows of 40 px, one whole row
// selected at a time, and the Delete / Modify buttons of each row.
class AccountListWidget : public QWidget
{
    Q_OBJECT
public:
    AccountListWidget(const QStringList &headers, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QPushButton *addButton() const { return m_addButton; }

public slots:
    void onSelectedItem(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Empties the table and its cell widgets.
    void clearRows();
    void setTextItem(int row, int column, const QString &text, bool toolTip = true);
    // The Delete and Modify buttons of a row, reporting the row number.
    void addOperateButtons(int row, int column);

    virtual void deleteSelectRow(int row) = 0;
    virtual void modifySelectRow(int row) = 0;
    // Fills the table again from the store.
    virtual void freshData() = 0;
    // Whether the logged-in user may see and change accounts (0x800); the
    // add button follows it. The lists show nothing without it.
    bool showsAccounts();

private:
    void placeAddButton();

    QTableWidget *m_table;
    QPushButton *m_addButton;
};
