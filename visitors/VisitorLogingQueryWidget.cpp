/*
 * Searches the stored visits and shows them a page at a time. A search copies its hits into m_rows
 * and sets m_page and m_pages; the paging slots then refill the table from m_rows without asking
 * the store again. Each refill goes through addRow() and ends in fitColumns(). The page export
 * reads the table as it stands, the whole export reads m_rows, and both share the file question,
 * the sheet's column widths and the closing message.
 */
#include "VisitorLogingQueryWidget.h"

#include "ColumnWidths.h"
#include "FileChooser.h"
#include "LayoutPushButton.h"
#include "Paging.h"
#include "PushButton.h"
#include "RecordBuffer.h"
#include "SqlVisitorDatabase.h"
#include "TextWidth.h"
#include "XlsxExporter.h"
#include "ZMessageBox.h"

#include "StoreText.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A picture button whose picture is missing still needs a size to be pressed.
void keepPressable(PushButton *button)
{
    // The tool tip becomes the button's text, so it has to be set before this is called, as must
    // the picture name.
    if (button->width() == 0 || button->height() == 0) {
        button->setFixedSize(32, 26);
        button->setText(button->toolTip());
        button->setTextVisible(true);
    }
}

// A caption and its field, kept together when the filters wrap.
QWidget *pair(QWidget *parent, const QString &caption, QWidget *field)
{
    auto *pair = new QWidget(parent);
    auto *row = new QHBoxLayout(pair);
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, pair);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    // The fields are created as children of the page; the row can manage just the children of its
    // own widget, so the field moves to the pair.
    field->setParent(pair);
    row->addWidget(field, 0, Qt::AlignLeft);
    return pair;
}

} // namespace

VisitorLogingQueryWidget::VisitorLogingQueryWidget(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(18, 10, 18, 10);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(20);
    m_layout->setContentsMargins(1, 1, 1, 1);

    auto *grid = new QGridLayout;
    m_title = new QLabel(tr("Record query:"), this);
    m_title->setStyleSheet(QStringLiteral(
        "QLabel{ font-family:'微软雅黑';color:#373738;background-color:#c0e7ff;border-style:solid;"
        "border-left-width:2px; border-left-color:#0682ec; }"));
    m_title->setMinimumHeight(22);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setContentsMargins(10, 0, 10, 0);
    grid->addWidget(m_title, 0, 0);

    m_name = new QLineEdit(this);
    m_name->setFixedSize(120, 26);
    m_type = new QComboBox(this);
    // Each item carries its pass type number as data, and the search filters by that number, not
    // by the translated word. The numbers must match the cases of tableWord() and exportWord().
    m_type->addItem(tr("AutoRecog"), 1);
    m_type->addItem(tr("ManuRecog"), 2);
    m_type->addItem(tr("OutsideVisitor"), 3);
    m_type->addItem(tr("RejectVisit"), 4);
    m_type->setStyleSheet(QStringLiteral(
        "QComboBox{border:1px solid #bbbbbb;border-radius:0px;min-width:70px;min-height:23px;"
        "margin-right:12px;padding-left:4px;}"
        "QComboBox::drop-down{width:12px;border:none;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
        "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}"));
    // 120 px, wider where its longest pass type needs it; fixed after the
    // style sheet, whose least width would otherwise narrow it.
    TextWidth::fixSize(m_type, 120, 26);
    // Read once for both edits, so that the proposed span is exactly one day.
    const QDateTime now = QDateTime::currentDateTime();
    m_start = new QDateTimeEdit(now.addDays(-1), this);
    m_stop = new QDateTimeEdit(now, this);
    for (QDateTimeEdit *edit : {m_start, m_stop}) {
        edit->setDisplayFormat(kTimeFormat);
        // 145 px, or what the font needs to show the whole time with its arrows.
        TextWidth::fixSize(edit, 145, 26);
    }
    m_search = new PushButton(this);
    m_search->setToolTip(tr("Query"));
    m_search->setPicName(QStringLiteral(":/deviceTree/search"));
    keepPressable(m_search);

    // Name and type with the search on one row, the times on the next: on
    // one row, in English at 1024 px, the stop time lay on its caption.
    auto *filters = new QGridLayout;
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(6);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(pair(this, tr("Name:"), m_name), 0, 0, Qt::AlignRight);
    filters->addWidget(pair(this, tr("Type:"), m_type), 0, 1, Qt::AlignLeft);
    filters->addWidget(m_search, 0, 2, Qt::AlignLeft);
    filters->addWidget(pair(this, tr("Start time:"), m_start), 1, 0, Qt::AlignRight);
    filters->addWidget(pair(this, tr("Stop time:"), m_stop), 1, 1, Qt::AlignLeft);
    // The empty fourth column takes the spare width, which keeps the filters together at the left.
    filters->setColumnStretch(3, 1);
    // Under the title from the page's left edge: set in by the title's width,
    // the row with the pass-type box at its longest type cut its captions at
    // 1024 px.
    grid->addLayout(filters, 1, 0, 1, 2);
    m_layout->addLayout(grid);

    m_table = new QTableWidget(0, 5, this);
    m_table->setHorizontalHeaderLabels({tr("No"), tr("Name"), tr("Type"), tr("Time"), tr("Detail")});
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The last column, the visit reason, takes up whatever width the others leave.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setAlternatingRowColors(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setStyleSheet(QStringLiteral(
        "QHeaderView::section{min-height:33px;background-color:#f2f5fc;border:1px solid #c8c9cd;color:#333333;}"
        "QTableWidget{border:1px solid #d8dfe6;alternate-background-color:#eeeff1;"
        "selection-background-color:#228833;selection-color:white;}"
        "QScrollBar:vertical{width:16px;}"));
    m_layout->addWidget(m_table);

    m_pageEdit = new QLineEdit(QStringLiteral("1"), this);
    m_pageEdit->setFixedSize(32, 26);
    // The validator bars letters and signs, but its upper bound is the largest int and an empty
    // field is still possible. The real limit, m_pages, changes with each search, so
    // onclickedGotoPage() checks the number again.
    m_pageEdit->setValidator(new QIntValidator(1, 2147483647, m_pageEdit));
    m_goto = new PushButton(this);
    m_goto->setToolTip(tr("goto"));
    m_goto->setPicName(QStringLiteral(":/common/pageto"));
    keepPressable(m_goto);
    m_total = new QLabel(QStringLiteral("0"), this);
    auto pageButton = [this](const char *icon, const QString &tip) {
        auto *b = new LayoutPushButton(this);
        b->setPixmaps(QStringLiteral(":/common/pageto"), QLatin1String(icon));
        b->setIconVisible(true);
        b->setToolTip(tip);
        // A button under 10 pixels either way could hardly be pressed, so it gets the height of
        // the page field beside it.
        if (b->width() < 10 || b->height() < 10)
            b->setFixedSize(26, 26);
        return b;
    };
    m_first = pageButton(":/common/first-page", tr("First page"));
    m_prev = pageButton(":/common/prev-page", tr("Prev page"));
    m_next = pageButton(":/common/next-page", tr("Next page"));
    m_last = pageButton(":/common/last-page", tr("Last page"));
    m_export = new QPushButton(tr("Export"), this);
    m_exportAll = new QPushButton(tr("Export all"), this);
    for (QPushButton *b : {m_export, m_exportAll}) {
        // 74 x 26, wider where the text needs it.
        b->setFixedHeight(26);
        b->setStyleSheet(QStringLiteral(
            "QPushButton{ border:1px solid #c7d5e0; }QPushButton::hover{ border:1px solid #33b332; }"));
        TextWidth::leastWidth(b, 74);
    }
    auto *bar = new QHBoxLayout;
    bar->setSpacing(15);
    bar->setContentsMargins(20, 0, 20, 0);
    bar->addStretch();
    bar->addWidget(new QLabel(tr("Current page:"), this));
    bar->addWidget(m_pageEdit);
    bar->addWidget(m_goto);
    bar->addWidget(new QLabel(tr("Total pages:"), this));
    bar->addWidget(m_total);
    bar->addWidget(m_first);
    bar->addWidget(m_prev);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addStretch();
    bar->addWidget(m_export);
    bar->addWidget(m_exportAll);
    m_layout->addLayout(bar);

    connect(m_search, &PushButton::clicked, this, &VisitorLogingQueryWidget::onclickedSearchLoginInfo);
    connect(m_goto, &PushButton::clicked, this, &VisitorLogingQueryWidget::onclickedGotoPage);
    connect(m_prev, &LayoutPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedPrevPage);
    connect(m_next, &LayoutPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedNextPage);
    connect(m_first, &LayoutPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedFirstPage);
    connect(m_last, &LayoutPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedLastPage);
    connect(m_export, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedExportPage);
    connect(m_exportAll, &QPushButton::clicked, this, &VisitorLogingQueryWidget::onclickedExportAll);
}

// The translated word for the table; an unknown number gives an empty cell. addRow() keeps the
// number itself with the cell, since the word can't be turned back reliably.
QString VisitorLogingQueryWidget::tableWord(int passReason)
{
    switch (passReason) {
    case 1: return tr("AutoRecog");
    case 2: return tr("ManuRecog");
    case 3: return tr("OutsideVisitor");
    case 4: return tr("RejectVisit");
    default: return QString();
    }
}

// The export words are not translated, so a workbook reads the same in each language. They are a
// separate set: types 3 and 4 are worded differently from the table's, and an unknown number gives
// "Unknown" instead of an empty text.
QString VisitorLogingQueryWidget::exportWord(int passReason)
{
    switch (passReason) {
    case 1: return QStringLiteral("AutoRecog");
    case 2: return QStringLiteral("ManuRecog");
    case 3: return QStringLiteral("OutsideVistor");
    case 4: return QStringLiteral("RejectPass");
    default: return QStringLiteral("Unknown");
    }
}

// Moves just the end of the span; the start stays where it was, so the span grows with the time
// passed.
void VisitorLogingQueryWidget::setStopTimeNow()
{
    m_stop->setDateTime(QDateTime::currentDateTime());
}

// Runs the query with the filters as they stand and shows page 1. Table and rows are emptied
// first, so that a missing store or a query without hits leaves an empty result of no pages
// instead of the previous one.
void VisitorLogingQueryWidget::onclickedSearchLoginInfo()
{
    m_table->setRowCount(0);
    m_rows.clear();

    VisitSearchInfo filter;
    setStoreText(filter.name, m_name->text());
    filter.passReason = m_type->currentData().toInt();
    // Without an am/pm mark Qt reads hh as the 24-hour clock, so this gives the same text as
    // kTimeFormat does in the edits.
    setStoreText(filter.from, m_start->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setStoreText(filter.to, m_stop->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    // The store fills in both the buffer and the count; the buffer is this method's to release
    // once the rows are copied.
    VisitSearchInfo *found = nullptr;
    int count = 0;
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->selectVisits(filter, found, count);
    if (found) {
        m_rows.reserve(count);
        for (int i = 0; i < count; ++i)
            m_rows.append(found[i]);
    }
    // m_rows holds its own copies by now, so the buffer is no longer needed. After this call found
    // must not be read.
    releaseRecordBuffer(found, count);
    // Fills just the first page: with 120 hits the table gets rows 0 to 49 and the rest wait in
    // m_rows.
    for (int i = 0; i < m_rows.size() && i < kRowsPerPage; ++i)
        addRow(i, m_rows.at(i));
    fitColumns();
    m_page = 1;
    // 120 hits at 50 to a page make 3 pages. The paging slots treat a count of 0 as nothing to
    // show.
    m_pages = Paging(m_rows.size(), kRowsPerPage).pageCount();
    m_pageEdit->setText(QStringLiteral("1"));
    m_total->setText(QString::number(m_pages));
}

// Inserts one visit at the given table row, counted from 0 within the page. The record id and the
// pass type go along as user data; onclickedExportPage() needs the latter to find the export word,
// as the cell shows the translated one.
void VisitorLogingQueryWidget::addRow(int row, const VisitSearchInfo &visit)
{
    m_table->insertRow(row);
    // The table takes ownership of each item with setItem(); the item is returned so that the
    // caller can still attach data to it.
    auto cell = [&](int column, const QString &text, Qt::Alignment align) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(int(align));
        m_table->setItem(row, column, item);
        return item;
    };
    cell(0, QString::number(row + 1), Qt::AlignCenter)->setData(Qt::UserRole, visit.id);
    cell(1, storeText(visit.name), Qt::AlignCenter);
    cell(2, tableWord(visit.passReason), Qt::AlignCenter)->setData(Qt::UserRole, visit.passReason);
    cell(3, storeText(visit.visitTime), Qt::AlignCenter);
    cell(4, storeText(visit.visitReason), Qt::AlignLeft | Qt::AlignVCenter);
    // Numbers the rows anew from the top, so that they run 1 to n wherever the row went in. The
    // count starts afresh on each page: the 51st hit is number 1 on page 2.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QTableWidgetItem *number = m_table->item(r, 0))
            number->setText(QString::number(r + 1));
}

// Replaces the table's content with one page of m_rows. The page counts from 1 and must lie within
// 1 to m_pages; the callers see to that, as nothing is checked here.
void VisitorLogingQueryWidget::showPage(int page)
{
    m_table->setRowCount(0);
    const Paging paging(m_rows.size(), kRowsPerPage);
    // first is an index into m_rows, while table rows start at 0, hence the difference passed to
    // addRow().
    const int first = paging.first(page);
    for (int i = first; i < paging.end(page); ++i)
        addRow(i - first, m_rows.at(i));
    fitColumns();
    m_page = page;
    m_pageEdit->setText(QString::number(page));
}

void VisitorLogingQueryWidget::onclickedFirstPage()
{
    // Without results there is no page to show; the field just gets the current page back, in
    // place of whatever was typed.
    if (m_pages <= 0)
        m_pageEdit->setText(QString::number(m_page));
    else
        showPage(1);
}

void VisitorLogingQueryWidget::onclickedLastPage()
{
    if (m_pages <= 0)
        m_pageEdit->setText(QString::number(m_page));
    else
        showPage(m_pages);
}

void VisitorLogingQueryWidget::onclickedNextPage()
{
    // On the last page this stays there and shows it again. Without results m_page is 1 and
    // m_pages 0, so next is 0 and just the field is restored.
    const int next = qMin(m_page + 1, m_pages);
    if (next <= 0)
        m_pageEdit->setText(QString::number(m_page));
    else
        showPage(next);
}

void VisitorLogingQueryWidget::onclickedPrevPage()
{
    // On page 1 this stays at 1. Without results 1 is above m_pages, 0, which leads to the same
    // restoring of the field.
    const int prev = qMax(m_page - 1, 1);
    if (prev > m_pages)
        m_pageEdit->setText(QString::number(m_page));
    else
        showPage(prev);
}

void VisitorLogingQueryWidget::onclickedGotoPage()
{
    bool ok = false;
    const int page = m_pageEdit->text().toInt(&ok);
    // An empty field fails the conversion. With no results m_pages is 0, so each number is
    // refused, 1 included.
    if (!ok || page < 1 || page > m_pages) {
        ZMessageBox::showMessage(this, tr("Invalid page num!"), ZMessageBox::Ok);
        m_pageEdit->setText(QString::number(m_page));
        return;
    }
    showPage(page);
}

// Proposes the current time as the name and returns the chosen path with the extension added. An
// empty string means that the user chose nothing, and both exports then stop before an exporter is
// made.
QString VisitorLogingQueryWidget::askFileName()
{
    const QString proposed =
        QStringLiteral("./%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString chosen =
        FileChooser::saveFileName(this, tr("Save File"), proposed, tr("Save Excel Files (*.xlsx)"));
    return chosen.isEmpty() ? QString() : chosen + QStringLiteral(".xlsx");
}

// Both exports call this before their first row. The five widths follow the table's order: number,
// name, type, time and reason. The sheet counts its columns from 1, hence c + 1.
void VisitorLogingQueryWidget::prepareSheet(XlsxExporter &sheet)
{
    const double widths[] = {10, 20, 20, 40, 50};
    for (int c = 0; c < 5; ++c)
        sheet.setColumnWidth(c + 1, widths[c]);
}

// Call this once, after the last row: the result of close() decides between the two messages, and
// the error text is read after it.
void VisitorLogingQueryWidget::finishExport(XlsxExporter &sheet)
{
    if (sheet.close())
        ZMessageBox::showMessage(this, tr("Succeed to export!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(this, tr("Failed to export: %1").arg(sheet.errorText()), ZMessageBox::Ok);
}

// Writes each row of the last search, whatever page is in view. Filters changed since then have no
// effect, because nothing is queried here. The numbers run through: the 51st row is 51, not 1 as
// in the table.
void VisitorLogingQueryWidget::onclickedExportAll()
{
    const QString file = askFileName();
    if (file.isEmpty())
        return;
    XlsxExporter sheet(file);
    prepareSheet(sheet);
    for (int i = 0; i < m_rows.size(); ++i) {
        const VisitSearchInfo &visit = m_rows.at(i);
        sheet.beginRow();
        sheet.addNumber(i + 1);
        // The fixed fields go over with their sizes, so the exporter knows where each one ends.
        sheet.addText(visit.name, int(sizeof visit.name));
        sheet.addText(exportWord(visit.passReason));
        sheet.addText(visit.visitTime, int(sizeof visit.visitTime));
        sheet.addText(visit.visitReason, int(sizeof visit.visitReason));
    }
    finishExport(sheet);
}

// Writes the page in view from the table's cells, so the row numbers are those on the screen,
// starting at 1 on each page.
void VisitorLogingQueryWidget::onclickedExportPage()
{
    const QString file = askFileName();
    if (file.isEmpty())
        return;
    XlsxExporter sheet(file);
    prepareSheet(sheet);
    // A cell without an item gives an empty text, which also makes its number 0.
    auto text = [this](int row, int column) {
        const QTableWidgetItem *item = m_table->item(row, column);
        return item ? item->text() : QString();
    };
    for (int r = 0; r < m_table->rowCount(); ++r) {
        sheet.beginRow();
        sheet.addNumber(text(r, 0).toInt());
        sheet.addText(text(r, 1));
        // The shown word depends on the language, so the export word comes from the number
        // addRow() stored. A missing item counts as 0, which gives "Unknown".
        const QTableWidgetItem *type = m_table->item(r, 2);
        sheet.addText(exportWord(type ? type->data(Qt::UserRole).toInt() : 0));
        sheet.addText(text(r, 3));
        sheet.addText(text(r, 4));
    }
    finishExport(sheet);
}

void VisitorLogingQueryWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Paints the page's ground white; child widgets are painted afterwards and so lie on top.
    painter.fillRect(rect(), Qt::white);
}

void VisitorLogingQueryWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column widths derive from the page's width, so they have to be worked out again with
    // each change of size.
    fitColumns();
}

// The shares add up to 1 and each width is rounded up: a page 1024 wide proposes 103, 103, 103,
// 205 and 512. Call it after the rows are filled, since the texts in view count too.
void VisitorLogingQueryWidget::fitColumns()
{
    const double w = width();
    const double share[] = {0.1, 0.1, 0.1, 0.2, 0.5};
    QVector<int> widths(5);
    for (int c = 0; c < 5; ++c)
        widths[c] = int(std::ceil(w * share[c]));
    // Number, name, type and time show whole; the visit reason gives them
    // the room they need past their share.
    ColumnWidths::apply(m_table, widths, {0, 1, 2, 3});
}
