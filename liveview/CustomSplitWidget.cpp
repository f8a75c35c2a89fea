/*
 * Edits the window layouts of a grid page in a dialog. openAt fills the list with a layout per
 * slot, stored or built in, and from then on the list items hold the working copies: an edit in
 * the drawing area or the spin boxes ends in onSlotChangedSplitInfoFunc, which writes it to the
 * current item. Saving reads the items and covers the whole page; until then edits stay in the
 * dialog. setPage has to come before openAt, since the page number goes into the query and the
 * templates.
 */
#include "CustomSplitWidget.h"

#include "CCommon.h"
#include "CustomSplitDrawWidget.h"
#include "FramelessDrag.h"
#include "ReturnKey.h"
#include "LiveViewLog.h"
#include "ShadowMargin.h"
#include "SqlSplitDatabase.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kShadow = 5;
constexpr int kDragBand = 30;

const char kButtonSheet[] = "QPushButton{border:1px solid #c9c8cd;color:#343434;background:white;}"
                            "QPushButton:hover{border:1px solid #32b332;}";

// The slot a list row resets to.
int slotOfRow(int row)
{
    // Rows follow the order of slotNumbers(), so the two have to change together. Row 1, the slot
    // with four windows, has no case of its own and takes the default.
    switch (row) {
    case 0:
        return 1;
    case 2:
        return 6;
    case 3:
        return 8;
    case 4:
        return 9;
    case 5:
        return 16;
    case 6:
        return 25;
    case 7:
        return 36;
    case 8:
        return 64;
    default:
        return 4;
    }
}

WndSplitDetail templateCell(int page, int slot, int idx, int combine, const QRect &grid)
{
    WndSplitDetail cell;
    cell.page = page;
    cell.pid = slot;
    cell.idx = idx;
    cell.enable = true;
    cell.combine = combine;
    cell.x1 = grid.left();
    cell.y1 = grid.top();
    // The far edges are exclusive, hence left + width: QRect::right() is one less, 5 instead of 6
    // for a rectangle at 4 with width 2.
    cell.x2 = grid.left() + grid.width();
    cell.y2 = grid.top() + grid.height();
    return cell;
}

} // namespace

const QList<int> &CustomSplitWidget::slotNumbers()
{
    static const QList<int> numbers{1, 4, 6, 8, 9, 16, 25, 36, 64};
    return numbers;
}

WndSplit CustomSplitWidget::makeTemplate(int slot, int page)
{
    WndSplit split;
    split.page = page;
    split.pid = slot;
    int n = 0;
    // n is the side of the square grid, which isn't always the root of the slot number: slots 6
    // and 8 need a finer grid to fit one large window among small ones.
    switch (slot) {
    case 1:
        n = 1;
        break;
    case 4:
        n = 2;
        break;
    case 6:
        n = 6;
        break;
    case 8:
    case 16:
        n = 4;
        break;
    case 9:
        n = 3;
        break;
    case 25:
        n = 5;
        break;
    case 36:
        n = 6;
        break;
    case 64:
        n = 8;
        break;
    default:
        return split;
    }
    split.row = split.col = n;
    split.count = slot;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int idx = i * n + j;
            QRect own(j, i, 1, 1);
            if (slot == 6) {
                // One window of 4 x 4 cells and five of 2 x 2, each cell
                // carrying its window's number and rectangle.
                const QRect groups[] = {QRect(0, 0, 4, 4), QRect(4, 0, 2, 2), QRect(4, 2, 2, 2),
                                        QRect(0, 4, 2, 2), QRect(2, 4, 2, 2), QRect(4, 4, 2, 2)};
                for (const QRect &g : groups) {
                    if (g.contains(j, i)) {
                        // The window is numbered by the idx of its top left cell, the same naming
                        // a join uses. The cell at row 3, column 5 has idx 23 and lies in QRect(4,
                        // 2, 2, 2), so its combine is 2 * 6 + 4 = 16 and its corners are (4, 2)
                        // and (6, 4).
                        split.cells.append(templateCell(page, slot, idx, g.top() * n + g.left(), g));
                        break;
                    }
                }
                continue;
            }
            // Slot 8 joins the top left 3 x 3 cells into window 0; with the 7 cells left over that
            // makes 8 windows on a 4 x 4 grid. In the other slots that get here each cell is its
            // own window.
            const int combine = slot == 8 && i < 3 && j < 3 ? 0 : idx;
            split.cells.append(templateCell(page, slot, idx, combine, own));
        }
    }
    return split;
}

QPixmap CustomSplitWidget::miniature(const WndSplit &split)
{
    QPixmap picture(24, 20);
    picture.fill(Qt::darkGray);
    if (split.row <= 0 || split.col <= 0)
        return picture;
    // Converts grid units to pixels: on a 4 x 4 grid a cell is 6 x 5, so the large window of slot
    // 8 becomes 18 x 15.
    const double sx = 24.0 / split.col;
    const double sy = 20.0 / split.row;
    QMap<int, QRectF> groups;
    for (const WndSplitDetail &cell : split.cells) {
        const QRectF r(QPointF(cell.x1, cell.y1), QPointF(cell.x2, cell.y2));
        groups[cell.combine] = groups.contains(cell.combine) ? groups[cell.combine].united(r) : r;
    }
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::yellow, 1));
    for (const QRectF &g : qAsConst(groups))
        painter.drawRect(QRectF(g.left() * sx, g.top() * sy, g.width() * sx, g.height() * sy));
    return picture;
}

CustomSplitWidget::CustomSplitWidget(QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_draw(new CustomSplitDrawWidget(this))
    , m_rowBox(new QSpinBox(this))
    , m_colBox(new QSpinBox(this))
    , m_joinBtn(new QPushButton(tr("join"), this))
    , m_resetBtn(new QPushButton(tr("reset"), this))
    , m_saveBtn(new QPushButton(tr("save"), this))
    , m_applyBtn(new QPushButton(tr("apply"), this))
    , m_closeBtn(new QPushButton(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere, kDragBand);
    new ReturnKey(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint | Qt::Dialog);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(580, 420);

    auto *title = new QLabel(tr("custom split window"), this);
    title->setObjectName(QStringLiteral("customSplitTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(33);
    title->setStyleSheet(QStringLiteral("QLabel#customSplitTitle{background:rgb(235, 246, 251);"
                                        "border-bottom:1px solid #dae5ea;}"));
    m_closeBtn->setToolTip(tr("close"));
    m_closeBtn->setFixedSize(20, 20);
    m_closeBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background-image:url(:/sysButton/exit);}"
        "QPushButton:hover{background-image:url(:/sysButton/exit-hover);}"
        "QPushButton:pressed{background-image:url(:/sysButton/exit-pressed);}"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 8, 0);
    titleRow->addStretch();
    titleRow->addWidget(m_closeBtn);

    auto *rowLabel = new QLabel(tr("row:"), this);
    auto *colLabel = new QLabel(tr("col:"), this);
    for (QLabel *label : {rowLabel, colLabel}) {
        label->setFixedSize(45, 24);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QSpinBox *box : {m_rowBox, m_colBox}) {
        box->setFixedSize(79, 24);
        box->setRange(1, 8);
    }
    for (QPushButton *b : {m_joinBtn, m_resetBtn, m_saveBtn, m_applyBtn}) {
        b->setFixedSize(65, 24);
        b->setStyleSheet(QString::fromLatin1(kButtonSheet));
    }
    auto *toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(0, 10, 0, 5);
    toolRow->addSpacing(20);
    toolRow->addWidget(rowLabel);
    toolRow->addWidget(m_rowBox);
    toolRow->addWidget(colLabel);
    toolRow->addWidget(m_colBox);
    toolRow->addStretch();
    toolRow->addWidget(m_joinBtn);
    toolRow->addWidget(m_resetBtn);
    toolRow->addSpacing(40);

    m_list->setFixedWidth(100);
    m_list->setIconSize(QSize(24, 20));
    m_list->setViewMode(QListView::ListMode);
    m_list->setMovement(QListView::Static);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget{color:white;background:#383e4a;border:none;}"
                                         "QListWidget::item:selected{background:#343434;}"
                                         "QListWidget::item:hover{background:#454545;}"));
    auto *editRow = new QHBoxLayout;
    editRow->addSpacing(20);
    editRow->addWidget(m_list);
    editRow->addWidget(m_draw, 1);
    editRow->addSpacing(40);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(40, 0, 40, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(m_saveBtn);
    buttonRow->addWidget(m_applyBtn);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 4, 7);
    outer->addWidget(title);
    outer->addLayout(toolRow);
    outer->addLayout(editRow, 1);
    outer->addLayout(buttonRow);
    outer->addSpacing(20);

    connect(m_closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_joinBtn, &QPushButton::clicked, this, &CustomSplitWidget::onSlotJoinSplitFunc);
    connect(m_resetBtn, &QPushButton::clicked, this, &CustomSplitWidget::onSlotResetSplitFunc);
    connect(m_saveBtn, &QPushButton::clicked, this, &CustomSplitWidget::onSlotSaveSplitFunc);
    connect(m_applyBtn, &QPushButton::clicked, this, &CustomSplitWidget::onSlotApplySplitFunc);
    connect(m_list, &QListWidget::clicked, this, &CustomSplitWidget::onSlotSelectTempletFunc);
    // Connected after setRange has already moved the boxes from 0 to 1, so building the dialog
    // doesn't start a grid change.
    connect(m_rowBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CustomSplitWidget::onSlotChangeSplitNumFunc);
    connect(m_colBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CustomSplitWidget::onSlotChangeSplitNumFunc);
    connect(m_draw, &CustomSplitDrawWidget::signalCustomSplit, this,
            &CustomSplitWidget::onSlotChangedSplitInfoFunc);
}

CustomSplitWidget::~CustomSplitWidget() = default;

// Null before openAt has filled the list and for an index outside it; the callers take that as
// nothing to edit.
QListWidgetItem *CustomSplitWidget::currentItem() const
{
    return m_currentIndex >= 0 ? m_list->item(m_currentIndex) : nullptr;
}

WndSplit CustomSplitWidget::layoutAt(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->data(Qt::UserRole).value<WndSplit>() : WndSplit();
}

void CustomSplitWidget::showInItem(QListWidgetItem *item, const WndSplit &split)
{
    item->setIcon(QIcon(miniature(split)));
    item->setText(QString::number(split.count));
    item->setData(Qt::UserRole, QVariant::fromValue(split));
}

// Throws away the items, and with them unsaved edits, and reads the slots again.
void CustomSplitWidget::openAt(int index)
{
    m_currentIndex = index;
    SqlSplitDatabase *store = SqlSplitDatabase::instance();
    m_list->clear();
    for (int slot : slotNumbers()) {
        WndSplit filter;
        filter.page = m_page;
        filter.pid = slot;
        WndSplit *stored = nullptr;
        int count = 0;
        // The template stands unless the query succeeds and returns at least one layout, of which
        // the first counts.
        WndSplit layout = makeTemplate(slot, m_page);
        if (store->selectSplits(filter, stored, count) > 0 && count > 0)
            layout = stored[0];
        SqlSplitDatabase::releaseSplits(stored, count);
        auto *item = new QListWidgetItem(m_list);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setSizeHint(QSize(m_list->width() - 5, 30));
        showInItem(item, layout);
    }
    const QModelIndex row = m_list->model()->index(index, 0);
    m_list->setCurrentIndex(row);
    // setCurrentIndex doesn't emit clicked, so the boxes and the drawing area are filled by a
    // direct call. An index outside the list gives an invalid model index, which the slot turns
    // away.
    onSlotSelectTempletFunc(row);
}

void CustomSplitWidget::onSlotSelectTempletFunc(QModelIndex index)
{
    if (index.row() < 0 || index.column() < 0) {
        qCDebug(lcLiveView) << "非法的选择项！";
        return;
    }
    m_currentIndex = index.row();
    const WndSplit layout = layoutAt(m_currentIndex);
    // Without the blocks, setValue would run onSlotChangeSplitNumFunc, which puts a plain grid in
    // place of the layout: choosing slot 8 after a 3 x 3 layout would overwrite its item with 16
    // single windows.
    const QSignalBlocker rowBlock(m_rowBox);
    const QSignalBlocker colBlock(m_colBox);
    m_rowBox->setValue(layout.row);
    m_colBox->setValue(layout.col);
    m_draw->onSlotUpdateSplitData(layout);
}

void CustomSplitWidget::onSlotChangeSplitNumFunc(int)
{
    if (sender() != m_rowBox && sender() != m_colBox)
        return;
    // A new size drops the joins, as the grid starts over with single cells. The drawing area
    // doesn't signal this change, so the list item is updated by the call that follows.
    m_draw->onSlotSplitNumberWindow(m_page, m_rowBox->value(), m_colBox->value());
    onSlotRowColClickedFunc();
}

void CustomSplitWidget::onSlotRowColClickedFunc()
{
    WndSplit split;
    m_draw->currentSplit(split);
    onSlotChangedSplitInfoFunc(split);
}

void CustomSplitWidget::onSlotChangedSplitInfoFunc(WndSplit split)
{
    QListWidgetItem *item = currentItem();
    if (!item)
        return;
    // Page and pid are taken from the item, so an edited layout keeps its slot: slot 4 set to 3 x
    // 3 shows 9 in the list and is still saved with pid 4.
    const WndSplit stored = item->data(Qt::UserRole).value<WndSplit>();
    split.page = stored.page;
    split.pid = stored.pid;
    showInItem(item, split);
}

void CustomSplitWidget::onSlotJoinSplitFunc()
{
    m_draw->joinSelection();
}

void CustomSplitWidget::onSlotResetSplitFunc()
{
    if (!currentItem())
        return;
    const WndSplit layout = makeTemplate(slotOfRow(m_currentIndex), m_page);
    // These setValue calls are not blocked: a changed value puts a plain grid into the drawing and
    // the item. The template has to come after them to have the last word. Going from 3 x 3 to
    // slot 8, the item first passes through 4 x 3 and 4 x 4 single cells.
    m_rowBox->setValue(layout.row);
    m_colBox->setValue(layout.col);
    m_draw->onSlotUpdateSplitData(layout);
    // onSlotUpdateSplitData sends no signal, so the item gets the template here; the database
    // keeps its layout until a save.
    onSlotChangedSplitInfoFunc(layout);
}

bool CustomSplitWidget::saveAll()
{
    // Brings the current item up to date with the drawing before the items are collected.
    if (currentItem())
        onSlotRowColClickedFunc();
    CCommon *common = CCommon::instance();
    common->ReloadPlanViews();
    common->ReloadChannelBinds();
    QList<WndSplit> layouts;
    // The rows are in slot order, so layouts gets one entry per slot, unedited ones included; a
    // template shown for a slot without a stored layout is saved too.
    for (int i = 0; i < m_list->count(); ++i)
        layouts.append(layoutAt(i));
    const bool saved = SqlSplitDatabase::instance()->saveSplits(m_page, layouts);
    SqlSplitDatabase::release();
    if (!saved)
        ZMessageBox::showMessage(tr("The custom split layouts could not be saved, please try again!"),
                                 ZMessageBox::Ok);
    return saved;
}

void CustomSplitWidget::onSlotSaveSplitFunc()
{
    saveAll();
}

void CustomSplitWidget::onSlotApplySplitFunc()
{
    // A layout the store refused stays here to be saved again.
    if (!currentItem() || !saveAll())
        return;
    // The layout comes from the item that saveAll has just refreshed, so the receiver gets what
    // was handed to the store.
    emit signalApplyWndSplit(layoutAt(m_currentIndex));
    close();
}

void CustomSplitWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow goes first; the white fill then covers the area inside the outer 5 pixels.
    m_margin->paint(painter);
    painter.fillRect(rect().adjusted(kShadow, kShadow, -kShadow, -kShadow), Qt::white);
}

void CustomSplitWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSizeHint(QSize(m_list->width() - 5, 30));
}
