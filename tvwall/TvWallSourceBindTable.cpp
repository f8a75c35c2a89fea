/*
 * Shows the sources bound to one decoder window, a row for each. The table owns a private copy of
 * the bind record: setBindData() overwrites it, clearBind() zeroes it, and both then have
 * rebuildRows() recreate the rows from it. Record and rows therefore change together, and no
 * pointer to the caller's record is kept.
 */
#include "TvWallSourceBindTable.h"

#include "CCommon.h"
#include "DecoderWndBindInfo.h"
#include "ZHeaderView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtGlobal>

#include <cstring>
#include <string.h>

namespace {

constexpr int kColumns = 6;
constexpr int kRowHeight = 25;
constexpr int kColumnWidth = 70;
constexpr int kHeaderHeight = 25;

const char kTableStyle[] =
    "background-color:#454545;color:#b5b6b8;selection-color:#b5b6b8;selection-background-color:#636363;"
    "QTableView::Item {border:none;border-top:1px solid #5a5859;color:#b5b6b8;background-color:#6e6c6d;}";

// One template serves both directions by swapping the two dimensions: the vertical handle gets
// width:8px and min-height:20px, the horizontal one height:8px and min-width:20px. The margin of
// 9px at both ends leaves room for the arrow buttons, where add-line is down or right and sub-line
// is up or left.
QString scrollBarStyle(bool vertical)
{
    const QString bar = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    const QString up = vertical ? QStringLiteral("up") : QStringLiteral("left");
    const QString down = vertical ? QStringLiteral("down") : QStringLiteral("right");
    const QString along = vertical ? QStringLiteral("height") : QStringLiteral("width");
    const QString across = vertical ? QStringLiteral("width") : QStringLiteral("height");
    const QString margin = vertical ? QStringLiteral("margin:9px 0px 9px 0px;") : QStringLiteral("margin:0px 9px 0px 9px;");
    return QStringLiteral(
               "QScrollBar:%1{%2:10px;background:transparent;%3}"
               "QScrollBar::handle:%1{%2:8px;background:rgba(0,0,0,25%);border-radius:4px;min-%4:20px;}"
               "QScrollBar::handle:%1:hover{background:rgba(0,0,0,50%);}"
               "QScrollBar::add-line:%1{%2:9px;%4:8px;border-image:url(:/common/%6);}"
               "QScrollBar::add-line:%1:hover{border-image:url(:/common/%6_hover);}"
               "QScrollBar::sub-line:%1{%2:9px;%4:8px;border-image:url(:/common/%5);}"
               "QScrollBar::sub-line:%1:hover{border-image:url(:/common/%5_hover);}"
               "QScrollBar::add-page:%1,QScrollBar::sub-page:%1{background:rgba(0,0,0,10%);border-radius:4px;}")
        .arg(bar, across, margin, along, up, down);
}

} // namespace

// The record is value-initialised, so the table starts with no sources.
TvWallSourceBindTable::TvWallSourceBindTable(QWidget *parent)
    : QTableWidget(0, kColumns, parent)
    , m_bind(new DecoderWndBindInfo())
{
    auto *header = new ZHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(header);
    header->setFixedHeight(kHeaderHeight);
    setHorizontalHeaderLabels({tr("Index"), tr("Window"), tr("Name"), tr("Time(S)"), tr("Stream Type"),
                               tr("Operate")});
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideLeft);
    setShowGrid(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setCascadingSectionResizes(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    header->setDefaultSectionSize(kColumnWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setStyleSheet(QString::fromLatin1(kTableStyle));
    verticalScrollBar()->setStyleSheet(scrollBarStyle(true));
    horizontalScrollBar()->setStyleSheet(scrollBarStyle(false));
    // There may be no CCommon, in which case the table is emptied only by its callers.
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalTvWallEnable, this, &TvWallSourceBindTable::clearBind);
}

// The wipe has to come before the delete, and uses explicit_bzero because a compiler may drop a
// plain memset on memory about to be freed.
TvWallSourceBindTable::~TvWallSourceBindTable()
{
    // The record names devices with their passwords.
    explicit_bzero(m_bind, sizeof(DecoderWndBindInfo));
    delete m_bind;
}

// Zeroing also sets the source count to 0, so the rebuild leaves an empty table.
void TvWallSourceBindTable::clearBind()
{
    explicit_bzero(m_bind, sizeof(DecoderWndBindInfo));
    rebuildRows();
}

// A width of 620 gives w = 600 and columns of 50, 50, 100, 50, 50 and 200, together 500; the
// header's stretched last section takes up what is left.
void TvWallSourceBindTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width() - 20;
    const int widths[kColumns] = {w / 12, w / 12, w / 6, w / 12, w / 12, w / 3};
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, widths[c]);
}

// Null keeps the present record and only rebuilds the rows. The copy is bytewise, so the record
// must stay plain data without members that own memory.
void TvWallSourceBindTable::setBindData(const DecoderWndBindInfo *bind)
{
    if (bind)
        std::memcpy(static_cast<void *>(m_bind), bind, sizeof(DecoderWndBindInfo));
    rebuildRows();
}

void TvWallSourceBindTable::rebuildRows()
{
    clearContents();
    setRowCount(0);
    // The count comes from the copied record, so it is held between 0 and the array's size before
    // it indexes sources.
    const int count = qBound(0, int(m_bind->nSourceCount), int(DecoderWndBindInfo::kMaxSources));
    for (int i = 0; i < count; ++i) {
        const DecoderSourceEntry &source = m_bind->sources[i];
        insertRow(i);
        // The address may fill its field without a terminator. Channels are stored from 0 and
        // shown from 1, so channel 0 reads as 1 after the colon.
        const QString name = QStringLiteral("%1:%2").arg(
            QString::fromLatin1(source.szAddress, int(qstrnlen(source.szAddress, sizeof source.szAddress))),
            QString::number(source.nChannel + 1));
        // The cells must follow the order of the header labels in the constructor. The window
        // number is the same in all rows, any stream type other than 0 shows as Sub, and the last
        // cell stays empty.
        const QStringList cells{QString::number(i + 1), QString::number(m_bind->nWindowNo), name,
                                QString::number(source.nDwellSecs),
                                source.nStreamType == 0 ? tr("Main") : tr("Sub"), QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes it when the next rebuild clears
            // the contents.
            setItem(i, c, item);
        }
    }
}
