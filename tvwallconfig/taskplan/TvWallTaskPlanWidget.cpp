/*
 * Lets the user choose a wall and one of its virtual screens, edit that screen's week of tasks and
 * send it to the wall's master decoder. Choosing a screen writes its stored rows to the plan file,
 * from which the table reloads. Saving runs in steps across callbacks: the master is asked for the
 * screen's layout, its answer is copied to m_layout, a timer stores the table and sends the
 * compiled plan, and the last answer frees the plan and reports the result. Notices are matched by
 * tag(), and m_sentPlans holds the entry count of each plan under way.
 */
#include "TvWallTaskPlanWidget.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "DecoderScreenLayout.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RequesterTags.h"
#include "ScenePlanBlock.h"
#include "StoreText.h"
#include "TaskPlanFile.h"
#include "TextWidth.h"
#include "TvWallConfigLog.h"
#include "TvWallDrawVirtScreenWidget.h"
#include "TvWallManage.h"
#include "TvWallTaskCopyWidget.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QComboBox>
#include <QDebug>
#include <QDomDocument>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

const char kTitleStyle[] = "QLabel{ background-color:#c0e7ff; border-left:3px solid #0782ed; padding-left:5px; }";
const char kButtonStyle[] = "QPushButton{ border:1px solid #dce4eb; background-color:white; }"
                            "QPushButton:hover{ border:1px solid lightgreen; }"
                            "QPushButton:pressed{ border:1px solid lightblue; }";
// The padding has the sheet draw the chosen entry in the field the box is
// measured by; with a border alone the platform style drew it narrower.
const char kComboStyle[] = "QComboBox{ border:1px solid #dce4eb; padding-left:3px; }"
                           "QComboBox::down-arrow{ image:url(:/realCtrlBar/down_arrow1); }"
                           "QComboBox::down-arrow:hover{ image:url(:/realCtrlBar/down_arrow_hover1); }"
                           // The page's white background would reach the open list's
                           // highlighted row too, under its white text.
                           "QComboBox QAbstractItemView{ selection-background-color:#c0e7ff; "
                           "selection-color:#333333; }";

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QString::fromLatin1(kTitleStyle));
    TextWidth::fixSize(label, 100, 20);
    return label;
}

QPushButton *pageButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    TextWidth::fixSize(button, 76, 22);
    return button;
}

// Room between the chosen entry's last letter and the box's arrow.
constexpr int kArrowGap = 4;

// 110 x 22, wider where a wall's or screen's name needs it with room before
// the arrow; measured again whenever the lists are filled.
void fitChoices(QComboBox *box)
{
    TextWidth::fixSize(box, qMax(110, TextWidth::entriesWidth(box) + kArrowGap), 22);
}

QComboBox *pageCombo(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setStyleSheet(QString::fromLatin1(kComboStyle));
    fitChoices(box);
    return box;
}

void message(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, QString(), 0);
}

} // namespace

// The copy dialog gets no parent and m_layout is a raw Kavo block, so the destructor has to
// release both. One layout takes 1908808 bytes, an eighth of the 15270464 that the layouts of a
// plan entry fill.
TvWallTaskPlanWidget::TvWallTaskPlanWidget(QWidget *parent)
    : QWidget(parent)
    , m_wallBox(pageCombo(this))
    , m_screenBox(pageCombo(this))
    , m_map(new TvWallDrawVirtScreenWidget(this))
    , m_copyButton(pageButton(tr("copy"), this))
    , m_clearButton(pageButton(tr("clear all"), this))
    , m_saveButton(pageButton(tr("save"), this))
    , m_table(new TvWallTaskTable(this))
    , m_copyDialog(new TvWallTaskCopyWidget)
    , m_layout(static_cast<DecoderScreenLayout *>(AllocKavoBlock(sizeof(DecoderScreenLayout))))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{ background-color:#ffffff; }"));
    m_map->setFixedSize(340, 200);
    // At least 316 high. Its full width (1146 px) is more than a 1024-pixel
    // window leaves the page: there the table scrolls sideways instead of
    // running past the page's edge.
    m_table->setMinimumHeight(316);
    m_table->setEnabled(false);
    m_copyDialog->hide();

    auto *choice = new QGridLayout;
    choice->setVerticalSpacing(40);
    auto *wallLabel = new QLabel(tr("select tvwall:"), this);
    auto *screenLabel = new QLabel(tr("select screen:"), this);
    wallLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    screenLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    choice->addWidget(wallLabel, 0, 0);
    choice->addWidget(m_wallBox, 0, 1);
    choice->addWidget(screenLabel, 1, 0);
    choice->addWidget(m_screenBox, 1, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(choice);
    top->addSpacing(200);
    top->addWidget(m_map);
    top->addStretch();
    auto *tableBar = new QHBoxLayout;
    tableBar->addWidget(titleLabel(tr("task table"), this));
    tableBar->addStretch();
    tableBar->addWidget(m_copyButton);
    tableBar->addWidget(m_clearButton);
    tableBar->addWidget(m_saveButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel(tr("select screen"), this));
    layout->addLayout(top);
    layout->addLayout(tableBar);
    layout->addWidget(m_table, 1);

    // The boxes are still empty here and the constructor does not fill them: refreshTvWallInfo has
    // to run before a wall can be chosen.
    connect(m_wallBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskPlanWidget::onSlotChangedTvWallFunc);
    connect(m_screenBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskPlanWidget::onSlotChangedVirtualScreenFunc);
    connect(m_map, &TvWallDrawVirtScreenWidget::signalCurrentScreen, this,
            &TvWallTaskPlanWidget::onSlotHotCurrentScreenFunc);
    connect(m_copyButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotCopyFunc);
    connect(m_clearButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotClearFunc);
    connect(m_saveButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotSaveFunc);
    // Task plans are plan configuration (0x400).
    UserRights::enableWith(m_saveButton, UserRights::kPlanConfig);
    connect(m_table, &TvWallTaskTable::signalUpdateCount, this,
            &TvWallTaskPlanWidget::onSlotUpdateScreenTaskCountFunc);
    // Single-shot, and start() on a running timer restarts it, so layout answers in quick
    // succession lead to one send.
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(kFollowUpMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &TvWallTaskPlanWidget::onSlotSendTvwallPlanTaskFunc);
    if (CCommon *common = CCommon::instance()) {
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallTaskPlanWidget::onSlotReceiveNoticeFunc);
        connect(common, &CCommon::delPlanViewSignal, this, &TvWallTaskPlanWidget::onSlotDeletePlanViewFunc);
        connect(common, &CCommon::signalTvWallEnable, this, &TvWallTaskPlanWidget::refreshTvWallInfo);
    }
}

TvWallTaskPlanWidget::~TvWallTaskPlanWidget()
{
    delete m_copyDialog;
    // The passwords in a scene plan sit in its layouts, so a single layout is wiped before it is
    // freed too.
    WipeKavoBlock(m_layout, sizeof(DecoderScreenLayout));
    FreeKavoBlock(m_layout);
}

int TvWallTaskPlanWidget::tag()
{
    return RequesterTags::tagFor(this);
}

QString TvWallTaskPlanWidget::currentScreenId() const
{
    // The Select entry has no data, so its id comes out as an empty string; the callers take that
    // for no screen chosen.
    return m_screenBox->currentData().toString();
}

void TvWallTaskPlanWidget::refreshTvWallInfo()
{
    QList<TvWallDBInfo> walls;
    if (TvWallManage *store = TvWallManage::instance())
        store->getTvWallList(walls);
    // clear() and the first addItem() take the current index to -1 and then 0, so the change slots
    // run during the refill. At index 0 the map is cleared, and the page ends without a wall or
    // screen.
    m_wallBox->clear();
    m_wallBox->addItem(tr("Select"));
    for (const TvWallDBInfo &wall : qAsConst(walls)) {
        // A wall without a master is left out: the layout request and the plan are both addressed
        // to the master.
        if (wall.master > 0)
            m_wallBox->addItem(storeText(wall.name), wall.id);
    }
    m_screenBox->clear();
    m_screenBox->addItem(tr("Select"));
    for (QComboBox *box : {m_wallBox, m_screenBox})
        fitChoices(box);
    m_table->clearTableContent();
}

void TvWallTaskPlanWidget::onSlotChangedTvWallFunc(int index)
{
    // m_currentWall keeps the earlier wall here. The emptied screen list gives no screen id, and
    // without one neither the task query nor a save gets as far as using it.
    if (index == 0) {
        m_map->clearScreens();
        m_screenBox->clear();
        m_screenBox->addItem(tr("Select"));
        return;
    }
    // clear() leaves the box at index -1 without data; the id is then 0.
    const int id = m_wallBox->currentData().isValid() ? m_wallBox->currentData().toInt() : 0;
    TvWallDBInfo wall;
    TvWallManage *store = TvWallManage::instance();
    if (store)
        store->getTvWallById(id, &wall);
    m_map->setTvWall(wall);
    // The task query, the saving and both decoder requests read the wall from here, so it is set
    // before a screen of the new wall can be chosen.
    m_currentWall = wall;
    m_screenBox->clear();
    m_screenBox->addItem(tr("Select"));
    if (!store)
        return;
    VirtualScreenDBInfo *screens = nullptr;
    int count = 0;
    store->queryVirtualScreens(wall.id, &screens, &count);
    for (int i = 0; i < count; ++i)
        m_screenBox->addItem(TvWallManage::shownScreenName(storeText(screens[i].name)), storeText(screens[i].screenID));
    TvWallManage::releaseArray(screens, count);
    fitChoices(m_screenBox);
}

bool TvWallTaskPlanWidget::writePlanFile(const QList<TaskPlanDBInfo> &rows)
{
    return TaskPlanFile::write(TaskPlanFile::fullForm(rows));
}

void TvWallTaskPlanWidget::onSlotChangedVirtualScreenFunc(int index)
{
    Q_UNUSED(index)
    const QString screenId = currentScreenId();
    m_map->setCurrentScreen(screenId);
    QList<TaskPlanDBInfo> rows;
    // Without a screen the list stays empty, and the path below hands the table a week without
    // rows.
    if (screenId.isEmpty()) {
        m_table->clearSelection();
        m_table->setEnabled(false);
    } else {
        TaskPlanDBInfo filter;
        filter.tvSN = m_currentWall.id;
        writeFieldText(filter.screenID, screenId);
        TaskPlanDBInfo *stored = nullptr;
        int count = 0;
        if (TvWallManage *store = TvWallManage::instance())
            store->queryTaskPlan(filter, &stored, &count);
        for (int i = 0; i < count; ++i)
            rows.append(stored[i]);
        TvWallManage::releaseArray(stored, count);
        m_table->setEnabled(true);
    }
    if (writePlanFile(rows)) {
        m_table->onSlotReloadTaskListFunc();
        return;
    }
    // The file still holds another screen's week: the table must not show it.
    m_table->taskModel()->loadDocument(TaskPlanFile::fullForm(rows));
    message(tr("Failed to write %1!").arg(TaskPlanFile::path()));
}

void TvWallTaskPlanWidget::onSlotHotCurrentScreenFunc(const QString &screenId)
{
    for (int i = 0; i < m_screenBox->count(); ++i) {
        if (m_screenBox->itemData(i).toString() == screenId) {
            // A changed index runs onSlotChangedVirtualScreenFunc, which loads the week and marks
            // the tile. An id that is not in the list changes nothing.
            m_screenBox->setCurrentIndex(i);
            return;
        }
    }
}

void TvWallTaskPlanWidget::onSlotUpdateScreenTaskCountFunc(int count)
{
    // Index 0 is Select and -1 an empty box; neither stands for a screen that could show the
    // count.
    if (m_screenBox->currentIndex() > 0)
        m_map->setScreenTaskCount(currentScreenId(), count);
}

void TvWallTaskPlanWidget::onSlotCopyFunc()
{
    qCDebug(lcTvWallConfig) << "TvWallTaskPlanWidget::onSlotCopyFunc----";
    if (m_copyDialog->exec() != QDialog::Accepted)
        return;
    int srcday = 0;
    int srcplan = 0;
    // Both lists start empty because getCopyTask appends to them.
    QList<int> dstdays;
    QList<int> dstplan;
    m_copyDialog->getCopyTask(srcday, srcplan, dstdays, dstplan);
    qCDebug(lcTvWallConfig) << "TvWallTaskPlanWidget::onSlotCopyFunc----" << srcday << srcplan << dstdays << dstplan;
    m_table->onSlotCopyPlanTask(srcday, srcplan, dstdays, dstplan);
}

void TvWallTaskPlanWidget::onSlotClearFunc()
{
    qCDebug(lcTvWallConfig) << "TvWallTaskPlanWidget::onSlotClearFunc----";
    m_table->clearTableContent();
}

// Only starts the saving: the table is not stored and no plan is sent until the layout answer
// arrives and the timer runs onSlotSendTvwallPlanTaskFunc. The layout is fetched first because it
// goes into the plan's default entry.
void TvWallTaskPlanWidget::onSlotSaveFunc()
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    const QString screenId = currentScreenId();
    if (screenId.isEmpty()) {
        message(tr("VirtualScreen are empty!"));
        return;
    }
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    // The block comes back with the answer, holding the screen's layout.
    common->DecoderScreenPlay(2, AllocKavoBlock(sizeof(DecoderScreenLayout)), screenId,
                              QString::number(m_currentWall.master), tag(), 0);
}

// Second half of the saving, run by m_sendTimer. The table is stored before compile is called,
// since compile reads the tasks back from the store and would otherwise build the plan from the
// old week.
void TvWallTaskPlanWidget::onSlotSendTvwallPlanTaskFunc()
{
    // The right may have gone while the master answered.
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    const QString screenId = currentScreenId();
    if (screenId.isEmpty()) {
        message(tr("VirtualScreen are empty!"));
        return;
    }
    // A week the store refused is not sent: the decoder would run a plan
    // the page no longer shows.
    if (!m_table->onSlotSaveTaskPlanToDatabase(m_currentWall.id, screenId)) {
        message(tr("save tvwall task plans failed!"));
        return;
    }
    // One entry per task plus the default one: a full week of 28 tasks gives 29 entries, 442846008
    // bytes.
    int count = 0;
    DecoderScenePlanEntry *plan = ScenePlanBlock::compile(m_currentWall, screenId, *m_layout, &count);
    CCommon *common = CCommon::instance();
    // The plan is null, with count 0, when the screen has no task; a compiled one is wiped here
    // when there is no core to take it.
    if (!plan || !common) {
        ScenePlanBlock::wipeAndFree(plan, count);
        return;
    }
    // Noted before the request goes out: the handler of the answer finds the count by the block's
    // address and needs it for the wiping.
    m_sentPlans.insert(plan, count);
    common->DecoderSetScenePlan(1, 0, count, plan, screenId, QString::number(m_currentWall.master), tag(), 0);
}

void TvWallTaskPlanWidget::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    if (notice->nParam0 != tag())
        return;
    if (notice->nKind == LM_DECODER_SET_SCENE_PLAN && notice->pData) {
        if (notice->nSubKind == 1) {
            // Kept in a member because the message is shown by a timer, after this handler has
            // returned and the plan is freed.
            m_saveResult = notice->nResult == 1;
            QTimer::singleShot(kFollowUpMs, this, &TvWallTaskPlanWidget::onSlotPopNoticeMessageBoxFunc);
        }
        // TakeData() hands the block over, so it has to be freed here. take() gives the count and
        // also drops the entry, so a later plan at the same address does not meet an old count.
        void *block = notice->TakeData();
        ScenePlanBlock::wipeAndFree(block, m_sentPlans.take(block));
        return;
    }
    if (notice->nKind == LM_DECODER_SCREEN_PLAY) {
        if (void *block = notice->TakeData()) {
            // Same size as the block onSlotSaveFunc allocated. The copy waits in m_layout for the
            // timer, while the block itself is wiped and freed at once, whatever the result.
            std::memcpy(m_layout, block, sizeof(DecoderScreenLayout));
            WipeKavoBlock(block, sizeof(DecoderScreenLayout));
            FreeKavoBlock(block);
        }
        if (notice->nResult == 1)
            m_sendTimer.start();
    }
}

void TvWallTaskPlanWidget::onSlotPopNoticeMessageBoxFunc()
{
    message(m_saveResult ? tr("save tvwall task plans successfully!") : tr("save tvwall task plans failed!"));
}

void TvWallTaskPlanWidget::onSlotDeletePlanViewFunc(int planviewId)
{
    // The view is taken out of the stored tasks first, so a week loaded after the refresh no
    // longer names it. The refresh also puts the page back to Select.
    if (TvWallManage *store = TvWallManage::instance())
        store->clearPlanViewFromTaskPlans(planviewId);
    refreshTvWallInfo();
}

// Rectangles in wall units to grid spans, the smallest width and height
// being one cell; nothing for an empty list or a rectangle without size.
void TvWallTaskPlanWidget::convertRectangleToLayout(QList<QRect> rc, QList<QRect> &spanList)
{
    if (rc.isEmpty())
        return;
    QList<int> widths;
    QList<int> heights;
    for (const QRect &r : qAsConst(rc)) {
        widths.append(r.right() - r.left() + 1);
        heights.append(r.bottom() - r.top() + 1);
    }
    std::sort(widths.begin(), widths.end());
    std::sort(heights.begin(), heights.end());
    const int u = widths.first();
    const int v = heights.first();
    // Guards the divisions below; a default QRect has a width of 0.
    if (u <= 0 || v <= 0)
        return;
    for (const QRect &r : qAsConst(rc)) {
        const int width = r.right() - r.left() + 1;
        const int height = r.bottom() - r.top() + 1;
        // With widths 100 and 200 the unit u is 100: a rectangle from x 100 to 299 gives left 1
        // and width / u 2, so it spans columns 1 to 2. A remainder is dropped, so a width of 250
        // counts as two cells.
        const int left = r.left() / u;
        const int top = r.top() / v;
        spanList.append(QRect(QPoint(left, top), QPoint(left + width / u - 1, top + height / v - 1)));
    }
}
