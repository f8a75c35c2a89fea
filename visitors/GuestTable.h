#pragma once

#include <QTableWidget>

// The paged table of guests of one organisation (-1: the black list). Only
// the shown page is read from the store.
class GuestTable : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    enum Column { NumberColumn, NameColumn, GenderColumn, IdColumn, AddressColumn, NoteColumn, ColumnCount };

    explicit GuestTable(QWidget *parent = nullptr);
    ~GuestTable() override;

    int organization() const { return m_org; }
    int currentPage() const { return m_page; }
    // The guests of the organisation at the last reload.
    int personCount() const { return m_total; }
    // At least one, also in a table too low to show a whole row.
    int rowsPerPage() const;

public slots:
    void showOrganization(int orgId);
    void loadPage(bool reload);
    void loadBlackList();
    void nextPage();
    void prevPage();

signals:
    // A guest was deleted from the store through the table's menu.
    void personDeleted(int personId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The columns' shares of the width; the number and the gender at least as
    // wide as the texts shown in them, the address giving the difference.
    void fitColumns();

private:
    void readCount(int org);
    void fillPage(int first, int org);
    int personIdAt(const QPoint &pos) const;
    void deletePerson(int personId);
    void lookPicture(int personId);

    int m_org = -1;
    int m_page = 0;
    int m_total = 0;
};
