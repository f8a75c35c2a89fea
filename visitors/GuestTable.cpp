/*
 * Shows one page of guests at a time, with as many rows as fit the table's height.
 * showOrganization sets the organisation and the first page; nextPage and prevPage move the page
 * and go through loadPage, which counts again before fillPage reads the rows. The person id
 * travels in the name cell, where the right-click menu finds it for deleting or for viewing the
 * picture. Without a store the count is 0 and the table stays empty.
 */
#include "GuestTable.h"

#include "ColumnWidths.h"
#include "GuestRemoval.h"
#include "Picwindow.h"
#include "SqlVisitorDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

GuestTable::GuestTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("No."), tr("Name"), tr("Gender"), tr("ID"), tr("Address"), tr("Note")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are for reading; a double click must not open an editor whose text would go
    // nowhere.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:#edf1f7;color:#486a86;border-style:hidden; "
        "border-bottom-style:solid;border-bottom-width:1px;border-bottom-color:#c7d5e0;"
        "border-top-style:hidden;height:35px;}"));
    setStyleSheet(QStringLiteral("background-color: #edf1f7;border: 1px solid #c7d5e0;"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bars are needed, as a page is cut to the rows that fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

GuestTable::~GuestTable() = default;

int GuestTable::rowsPerPage() const
{
    // Only whole rows count: 435 pixels of height less a header of 35 leave 400, which is 10 rows
    // of 40.
    return std::max(1, (height() - horizontalHeader()->height()) / kRowHeight);
}

void GuestTable::readCount(int org)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    // A negative count from the store is taken as no guests, so the page arithmetic never sees it.
    m_total = store ? std::max(0, store->countPersonsByOrg(org)) : 0;
}

void GuestTable::showOrganization(int orgId)
{
    m_org = orgId;
    m_page = 0;
    readCount(m_org);
    fillPage(0, m_org);
}

void GuestTable::loadPage(bool reload)
{
    if (reload)
        readCount(m_org);
    const int first = m_page * rowsPerPage();
    // Guests may have been deleted since the page was chosen; a page that starts past the last one
    // is emptied without asking the store.
    if (first >= m_total) {
        clearContents();
        return;
    }
    fillPage(first, m_org);
}

void GuestTable::loadBlackList()
{
    readCount(-1);
    fillPage(0, -1);
}

void GuestTable::nextPage()
{
    // The limit uses the count of the last reading; loadPage counts again afterwards.
    m_page = std::min(m_page + 1, m_total / rowsPerPage());
    loadPage(true);
}

void GuestTable::prevPage()
{
    m_page = std::max(m_page - 1, 0);
    loadPage(true);
}

void GuestTable::fillPage(int first, int org)
{
    // clearContents drops the cells but keeps the header and the number of rows, so after an empty
    // result blank rows can remain.
    clearContents();
    QList<GuestPageRow> persons;
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->selectPersonsPage(persons, org, first, rowsPerPage());
    if (persons.isEmpty())
        return;
    setRowCount(persons.size());
    auto put = [this](int row, int column, const QString &text) {
        // setItem passes the item to the table, which deletes it when the cell is cleared or
        // replaced.
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, item);
        return item;
    };
    for (int row = 0; row < persons.size(); ++row) {
        const GuestPageRow &person = persons.at(row);
        // Numbering runs on over the pages: with 10 rows a page, the third page has first = 20 and
        // begins at 21.
        put(row, NumberColumn, QString::number(first + row + 1));
        // personIdAt reads the id back from this cell, whichever column was clicked.
        put(row, NameColumn, person.name)->setData(Qt::UserRole, person.personId);
        put(row, GenderColumn, person.sex != 0 ? tr("Female") : tr("Male"));
        put(row, IdColumn, person.certificate);
        put(row, AddressColumn, person.company);
        put(row, NoteColumn, QString());
    }
    fitColumns();
}

void GuestTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void GuestTable::fitColumns()
{
    static const double shares[ColumnCount] = {0.057, 0.131, 0.075, 0.185, 0.396, 0.157};
    QVector<int> widths(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        widths[column] = int(width() * shares[column]);
    for (int column : {int(NumberColumn), int(GenderColumn)}) {
        // Public in the base class: the cells' own width, rows in view.
        const int cells = static_cast<const QAbstractItemView *>(this)->sizeHintForColumn(column);
        // At a width of 800 the number column gets 45 and the address 316. If the numbers need 60,
        // the address gives up 15 and keeps 301; it never goes below 0.
        if (cells > widths[column]) {
            widths[AddressColumn] = qMax(0, widths[AddressColumn] - (cells - widths[column]));
            widths[column] = cells;
        }
    }
    ColumnWidths::apply(this, widths);
}

int GuestTable::personIdAt(const QPoint &pos) const
{
    QTableWidgetItem *under = itemAt(pos);
    // Neither the space below the rows nor a cleared cell has an item, so both give -1.
    if (!under)
        return -1;
    QTableWidgetItem *name = item(under->row(), NameColumn);
    return name ? name->data(Qt::UserRole).toInt() : -1;
}

void GuestTable::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so that the clicked row is selected before the menu opens.
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    // The id is taken before the menu opens, because exec runs an event loop in which the table
    // could be filled anew.
    const int personId = personIdAt(event->pos());
    QMenu menu(this);
    QAction *del = menu.addAction(QIcon(QStringLiteral(":/resourceManage/delete_hover")), tr("Del"));
    del->setEnabled(UserRights::granted(UserRights::kResources));
    QAction *look = menu.addAction(QIcon(QStringLiteral(":/deviceTree/play")), tr("Look Pic"));
    QAction *chosen = menu.exec(event->globalPos());
    if (!chosen)
        return;
    if (personId < 0) {
        ZMessageBox::showMessage(this, tr("No select!"), ZMessageBox::Ok);
        return;
    }
    if (chosen == del)
        deletePerson(personId);
    else if (chosen == look)
        lookPicture(personId);
}

void GuestTable::deletePerson(int personId)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (GuestRemoval::removeGuest(personId))
        emit personDeleted(personId);
    // The page is read again after a failed deletion too, so it shows what the store really holds.
    loadPage(true);
}

void GuestTable::lookPicture(int personId)
{
    PersonDBInfo person;
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->findPerson(person, personId);
    // The window opens even when no store is there to ask; person then keeps its initial values.
    auto *window = new Picwindow;
    window->setPicture(storeText(person.picturePath));
    window->show();
}
