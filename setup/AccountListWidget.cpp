/*
 * Builds the table frame that the account lists fill, and keeps the add button centred over the
 * last header section. Derived classes supply the rows through freshData, using clearRows,
 * setTextItem and addOperateButtons, and react to the row buttons in deleteSelectRow and
 * modifySelectRow. A change of user rights calls freshData again, and showsAccounts tells it
 * whether to list anything. The button column must be the second last, because onSelectedItem
 * looks for the row buttons there.
 */
#include "AccountListWidget.h"

#include "CCommon.h"
#include "OperatorGroupButton.h"
#include "UserRights.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 40;
constexpr int kAddColumnWidth = 150;

} // namespace

// Needs at least one header, as the last one becomes the button's section. The button is created
// inside the table's header, so m_table must stay declared before m_addButton. The table is left
// empty: freshData is pure virtual here, so the derived class does the first fill.
AccountListWidget::AccountListWidget(const QStringList &headers, QWidget *parent)
    : QWidget(parent)
    , m_table(new QTableWidget(this))
    , m_addButton(new QPushButton(m_table->horizontalHeader()))
{
    // On the table, which holds all the list shows: set on the list, the
    // rules reached the editor windows it owns and every message box over them.
    m_table->setStyleSheet(QStringLiteral(
        "QWidget{background:#ffffff;}"
        "QTableWidget{border:none;background:#ffffff;color:#333333;selection-background-color:#ECF5FB;"
        "selection-color:#333333;}"
        "QTableWidget::item{border-bottom:1px solid #c8c9cd;}"
        "QHeaderView::section{min-height:52px;color:#3d688a;font-size:14px;background:#ffffff;border:none;"
        "border-bottom:1px solid #c7d5e0;}"
        "QScrollBar:vertical{width:10px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;width:8px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::sub-line:vertical{image:url(:/common/up);}"
        "QScrollBar::sub-line:vertical:hover{image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical{image:url(:/common/down);}"
        "QScrollBar::add-line:vertical:hover{image:url(:/common/down_hover);}"));
    m_table->setObjectName(QStringLiteral("accountTable"));
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setMinimumHeight(52);
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Set after the general stretch mode, which would otherwise override it. The last section
    // stays 150 px wide while the others share the rest.
    header->setSectionResizeMode(headers.size() - 1, QHeaderView::Fixed);
    header->resizeSection(headers.size() - 1, kAddColumnWidth);

    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setFixedSize(72, 24);
    m_addButton->setStyleSheet(QStringLiteral(
        "QPushButton{font-size:12px;border:1px solid #84bf96;}"
        "QPushButton:hover{color:#3d688a;border:1px solid #22af4b;}"
        "QPushButton:pressed{color:#3d688a;border:1px solid #c8c9cd;}"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    // Queued, so the slot runs after the table has finished changing its current cell.
    connect(m_table, &QTableWidget::currentCellChanged, this, &AccountListWidget::onSelectedItem,
            Qt::QueuedConnection);
    // The button is not part of the header's own layout, so it has to be moved whenever sections
    // or the header change size.
    connect(header, &QHeaderView::sectionResized, this, &AccountListWidget::placeAddButton);
    connect(header, &QHeaderView::geometriesChanged, this, &AccountListWidget::placeAddButton);
    // An opened list follows the right when it is taken away or given back.
    connect(CCommon::instance(), &CCommon::signalUserRightChanged, this, [this] { freshData(); });
}

// Besides answering, this sets the add button's state, so call it on every refill; nothing else
// here updates the button when the right changes.
bool AccountListWidget::showsAccounts()
{
    const bool may = UserRights::granted(UserRights::kUserManage);
    m_addButton->setEnabled(may);
    return may;
}

void AccountListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void AccountListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeAddButton();
}

// The 72 by 24 button in a 150 px section of a 52 px header sits 39 px from the section's left
// edge and 14 px from the top. The viewport position takes horizontal scrolling into account.
void AccountListWidget::placeAddButton()
{
    QHeaderView *header = m_table->horizontalHeader();
    const int last = m_table->columnCount() - 1;
    const int x = header->sectionViewportPosition(last) + (header->sectionSize(last) - m_addButton->width()) / 2;
    const int y = (header->height() - m_addButton->height()) / 2;
    m_addButton->move(x, y);
}

// clearContents keeps the header labels; setting the row count to 0 then removes the rows together
// with their cell widgets.
void AccountListWidget::clearRows()
{
    m_table->clearContents();
    m_table->setRowCount(0);
}

// The row must already exist. The table takes ownership of the item.
void AccountListWidget::setTextItem(int row, int column, const QString &text, bool toolTip)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (toolTip)
        item->setToolTip(text);
    m_table->setItem(row, column, item);
}

// The row number is fixed when the buttons are created, so inserting or removing single rows would
// leave later buttons with the wrong number; refill the table instead.
void AccountListWidget::addOperateButtons(int row, int column)
{
    auto *item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, column, item);
    auto *buttons = new OperatorGroupButton(row);
    buttons->hideConfigButton();
    // Queued because a handler may refill the table, which deletes the very button whose click is
    // still being processed.
    connect(buttons, &OperatorGroupButton::deleteClicked, this, [this](int r) { deleteSelectRow(r); },
            Qt::QueuedConnection);
    connect(buttons, &OperatorGroupButton::modifyClicked, this, [this](int r) { modifySelectRow(r); },
            Qt::QueuedConnection);
    m_table->setCellWidget(row, column, buttons);
}

void AccountListWidget::onSelectedItem(int currentRow, int currentColumn, int previousRow, int previousColumn)
{
    Q_UNUSED(currentColumn)
    Q_UNUSED(previousColumn)
    if (currentRow == previousRow)
        return;
    const int column = m_table->columnCount() - 2;
    for (int row : {currentRow, previousRow}) {
        // Either row may be -1 or already gone by the time the queued call runs; the cast then
        // gives null and the row is skipped.
        if (auto *buttons = qobject_cast<OperatorGroupButton *>(m_table->cellWidget(row, column)))
            buttons->setTextColor(QStringLiteral("#333333"));
    }
}
