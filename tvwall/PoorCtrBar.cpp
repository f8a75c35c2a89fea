/*
 * Builds the scene page's bar as one row: the choice, the split buttons, a gap for the bind tab,
 * then the actions. The choice doubles as the id store: a wall or sub-station row carries its id
 * as item data, and 0 stands for no wall. The polling button has its own state, flipped by a click
 * or set from outside. The tab is not in the layout, so resizeEvent places it from the positions
 * of the buttons around it, and paintEvent draws the backgrounds behind the action groups from the
 * same geometry.
 */
#include "PoorCtrBar.h"

#include "StoreText.h"
#include "TvWallManage.h"
#include "WindowBindSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {

// The constructor's gap is 160 + 2 * 10 - 10 = 170; with the layout's own spacing of 10 that
// leaves 180, the tab and 10 on either side. A change here moves both the gap and the tab.
constexpr int kSwitchWidth = 160;
// Between the tab and the buttons beside it.
constexpr int kSwitchGap = 10;

// One source shared by all bars, built on first use, so it can be set before a bar exists. An
// empty function means no sub-station rows.
PoorCtrBar::SubStationSource &subStationSource()
{
    static PoorCtrBar::SubStationSource source;
    return source;
}

// The order of the rules matters: a pressed button is also hovered, and of equally specific rules
// Qt takes the last one that matches. Without a disabled image no such rule is added.
QString buttonStyle(const QString &normal, const QString &hover, const QString &pressed,
                    const QString &disabled = QString())
{
    QString style = QStringLiteral("QPushButton{border:none;background:transparent;background-image:url(%1);}"
                                   "QPushButton:hover{background-image:url(%2);}"
                                   "QPushButton:pressed{background-image:url(%3);}")
                        .arg(normal, hover, pressed);
    if (!disabled.isEmpty())
        style += QStringLiteral("QPushButton:disabled{background-image:url(%1);}").arg(disabled);
    return style;
}

const char *const kChoiceStyle =
    "QComboBox{border:none;background:#323232;border-radius:10px;color:#b5b5b6;font-size:12px;"
    "padding-right:5px;}"
    "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
    "QComboBox::down-arrow:hover{image:url(:/realCtrlBar/down_arrow_hover1);}"
    "QComboBox::down-arrow:pressed{image:url(:/realCtrlBar/down_arrow_hover1);}"
    "QComboBox::drop-down{border:none;background:transparent;}";

} // namespace

// Affects only later fills: a bar that already exists shows the new sub-stations after its next
// refreshTvWallChoice().
void PoorCtrBar::setSubStationSource(SubStationSource source)
{
    subStationSource() = std::move(source);
}

// The order of the calls is the order on screen, left to right, since the widgets are appended to
// the layout as they are made.
PoorCtrBar::PoorCtrBar(QWidget *parent)
    : QWidget(parent)
    , m_choice(new QComboBox(this))
    , m_switch(new WindowBindSwitch(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 0, 30, 0);
    layout->setSpacing(10);

    m_choice->setObjectName(QStringLiteral("tvWallChoice"));
    m_choice->setFixedWidth(100);
    m_choice->setStyleSheet(QString::fromLatin1(kChoiceStyle));
    layout->addWidget(m_choice);

    // Sides of square grids: 5 gives the object name split25, the image spt25 and
    // signalSplitNum(5, 5). A new side needs images named by its square.
    static const int splits[] = {1, 2, 3, 4, 5, 6, 8};
    for (int side : splits) {
        const int windows = side * side;
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("split%1").arg(windows));
        button->setFixedSize(24, 19);
        const QString normal = QStringLiteral(":/realCtrlBar/spt%1-normal").arg(windows);
        const QString hover = QStringLiteral(":/realCtrlBar/spt%1-hover").arg(windows);
        button->setStyleSheet(buttonStyle(normal, hover, hover));
        connect(button, &QPushButton::clicked, this, [this, side] { emit signalSplitNum(side, side); });
        layout->addWidget(button);
        // Ends up as the rightmost split button, the left limit for the tab in resizeEvent.
        m_lastSplit = button;
    }
    // The "Bind Details" tab hangs between the split buttons and the actions:
    // the bar keeps room for it there.
    layout->addSpacing(kSwitchWidth + 2 * kSwitchGap - layout->spacing());
    layout->addStretch();

    m_free = addActionButton(QStringLiteral("freeOpen"), tr("free open window"), QStringLiteral(":/poorbar/free"),
                             QStringLiteral(":/poorbar/free_hover"), QStringLiteral(":/poorbar/free_hover"));
    connect(m_free, &QPushButton::clicked, this, &PoorCtrBar::signalOpen);
    QPushButton *sync = addActionButton(QStringLiteral("sync"), tr("sync scene"), QStringLiteral(":/poorbar/sync"),
                                        QStringLiteral(":/poorbar/sync_hover"), QStringLiteral(":/poorbar/sync_hover"));
    connect(sync, &QPushButton::clicked, this, &PoorCtrBar::signalSync);
    QPushButton *save = addActionButton(QStringLiteral("save"), tr("save view"), QStringLiteral(":/realCtrlBar/save"),
                                        QStringLiteral(":/realCtrlBar/save_hover"),
                                        QStringLiteral(":/realCtrlBar/save_hover"));
    connect(save, &QPushButton::clicked, this, &PoorCtrBar::signalSave);
    m_pollingButton = addActionButton(QStringLiteral("polling"), tr("Open Polling"), QStringLiteral(":/realCtrlBar/seq"),
                                      QStringLiteral(":/realCtrlBar/seq_hover"),
                                      QStringLiteral(":/realCtrlBar/seq_hover"));
    connect(m_pollingButton, &QPushButton::clicked, this, &PoorCtrBar::onSlotClickedPollingPlanViewFunc);
    m_back = addActionButton(QStringLiteral("back"), tr("back to Live"), QStringLiteral(":/poorbar/poorbar_back"),
                             QStringLiteral(":/poorbar/poorbar_back_over"), QStringLiteral(":/poorbar/poorbar_back"));
    connect(m_back, &QPushButton::clicked, this, &PoorCtrBar::onSlotBackFunc);
    layout->addSpacing(20);
    m_clearAll = addActionButton(QStringLiteral("clearAll"), tr("Clear Scenes"), QStringLiteral(":/poorbar/poorbar_clear"),
                                 QStringLiteral(":/poorbar/poorbar_clear_over"),
                                 QStringLiteral(":/poorbar/poorbar_clear"));
    connect(m_clearAll, &QPushButton::clicked, this, &PoorCtrBar::signalClear);
    // The two clear buttons differ in their signals: this one sends signalStop, the one before it
    // signalClear.
    m_clearOne = addActionButton(QStringLiteral("clearOne"), tr("Clear Scene"), QStringLiteral(":/poorbar/poorbar_stop"),
                                 QStringLiteral(":/poorbar/poorbar_stop_over"),
                                 QStringLiteral(":/poorbar/poorbar_stop"));
    connect(m_clearOne, &QPushButton::clicked, this, &PoorCtrBar::signalStop);

    // The fixed size has to be set here because no layout sizes the tab, and resizeEvent computes
    // its position from this width.
    m_switch->setFixedSize(kSwitchWidth, 30);
    connect(m_switch, &WindowBindSwitch::signalExpand, this, &PoorCtrBar::signalSwitchDetail);
    connect(m_choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PoorCtrBar::onSlotSwitchTvwallFunc);

    // The choice is already connected, but nobody outside can be connected to the bar yet, so the
    // first signalChangeTvwall goes unheard. The owner reads the initial wall with
    // currentTvWallId().
    refreshTvWallChoice();
}

// The bar's layout must already be installed and be a QHBoxLayout, as the cast does not check it.
QPushButton *PoorCtrBar::addActionButton(const QString &name, const QString &tooltip, const QString &normal,
                                         const QString &hover, const QString &pressed)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setFixedSize(17, 17);
    button->setToolTip(tooltip);
    button->setStyleSheet(buttonStyle(normal, hover, pressed));
    static_cast<QHBoxLayout *>(layout())->addWidget(button);
    return button;
}

// Lists active walls first, then sub-stations, and goes back to the first row; the earlier choice
// is not kept. On a bar in use, clear() itself changes the current index to -1, so listeners get
// signalChangeTvwall(0) before the id of the new first row.
void PoorCtrBar::refreshTvWallChoice()
{
    m_choice->clear();
    int walls = 0;
    QList<TvWallDBInfo> list;
    // The store is null once the services are closed; the list then stays empty and the bar shows
    // no walls.
    if (TvWallManage *store = TvWallManage::instance())
        store->getTvWallList(list);
    for (const TvWallDBInfo &wall : qAsConst(list)) {
        if (wall.active <= 0)
            continue;
        // The store keeps names as UTF-8.
        const QString name = storeText(wall.name);
        m_choice->addItem(name, wall.id);
        m_choice->setItemData(m_choice->count() - 1, name, Qt::ToolTipRole);
        ++walls;
    }
    if (const SubStationSource &source = subStationSource()) {
        const QList<QPair<int, QString>> stations = source();
        for (const auto &station : stations)
            m_choice->addItem(tr("Sub-station:") + station.second, station.first);
    }
    // The placeholder has no item data, so its id reads as 0. It comes after the sub-stations, so
    // when there are some, the first of them is current instead.
    if (walls == 0)
        m_choice->addItem(tr("empty tvwall"));
    m_choice->setCurrentIndex(0);
}

int PoorCtrBar::currentTvWallId() const
{
    return m_choice->currentData().toInt();
}

int PoorCtrBar::tvWallIdAt(int row) const
{
    return m_choice->itemData(row).toInt();
}

// Index -1, an emptied choice, is reported as 0, the same as the placeholder row.
void PoorCtrBar::onSlotSwitchTvwallFunc(int index)
{
    emit signalChangeTvwall(index < 0 ? 0 : m_choice->itemData(index).toInt());
}

// An unknown id leaves the choice as it is. A change of row emits signalChangeTvwall through the
// choice's own signal; picking the current row again emits nothing.
void PoorCtrBar::switchToTvwall(int tvSN)
{
    for (int row = 0; row < m_choice->count(); ++row) {
        const QVariant id = m_choice->itemData(row);
        // The validity check keeps id 0 from matching the placeholder, whose missing data would
        // also convert to 0. Walls come first, so a wall wins over a sub-station with the same id.
        if (id.isValid() && id.toInt() == tvSN) {
            m_choice->setCurrentIndex(row);
            return;
        }
    }
}

// The button changes its look before the signal goes out, so a listener may correct it from its
// handler with setPollingState(), which does not emit.
void PoorCtrBar::onSlotClickedPollingPlanViewFunc()
{
    m_polling = !m_polling;
    showPollingState();
    emit signalPolling(m_polling);
}

void PoorCtrBar::setPollingState(bool running)
{
    m_polling = running;
    showPollingState();
}

void PoorCtrBar::showPollingState()
{
    // Restyling a button is costly, and decoders report the state often.
    if (m_shownPolling == int(m_polling))
        return;
    // Starting from -1, the first call restyles for either state, which also gives the button its
    // disabled image; the constructor's style has none.
    m_shownPolling = int(m_polling);
    const QString disabled = QStringLiteral(":/poorbar/polling_distvwall");
    if (m_polling) {
        m_pollingButton->setToolTip(tr("Stop Polling"));
        m_pollingButton->setStyleSheet(buttonStyle(QStringLiteral(":/realCtrlBar/seqstop"),
                                                   QStringLiteral(":/realCtrlBar/seqstop_hover"),
                                                   QStringLiteral(":/realCtrlBar/seqstop_pressed"), disabled));
    } else {
        m_pollingButton->setToolTip(tr("Open Polling"));
        m_pollingButton->setStyleSheet(buttonStyle(QStringLiteral(":/realCtrlBar/seq"),
                                                   QStringLiteral(":/realCtrlBar/seq_hover"),
                                                   QStringLiteral(":/realCtrlBar/seq_press"), disabled));
    }
}

// The details are told to close and the tab is set to match before signalBack, so the page does
// not leave with them marked open.
void PoorCtrBar::onSlotBackFunc()
{
    emit signalSwitchDetail(false);
    m_switch->setSwitchStatus(false);
    emit signalBack();
}

void PoorCtrBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Left of the middle as drawn, but never over a button on either side.
    const int from = m_lastSplit->geometry().right() + 1 + kSwitchGap;
    const int to = m_free->geometry().left() - kSwitchGap - m_switch->width();
    // With the layout's fixed sizes, a bar 1200 wide gives 600 - 53 = 547, between the limits 378
    // and 801. At 800 wide, 347 is raised to 378, just past the last split button. If the limits
    // cross, the left one wins.
    const int x = qMax(from, qMin(width() / 2 - m_switch->width() / 3, to));
    m_switch->move(x, height() - m_switch->height());
}

void PoorCtrBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QColor colour(QStringLiteral("#323232"));
    painter.setPen(colour);
    painter.setBrush(colour);
    // Spans the first to the last button of a group with 6 pixels around, so first must be the
    // leftmost and last the rightmost in the row.
    const auto group = [](const QWidget *first, const QWidget *last) {
        return QRect(first->geometry().topLeft() - QPoint(6, 6), last->geometry().bottomRight() + QPoint(6, 6));
    };
    // With Qt::RelativeSize the radii are percentages of half the rectangle's sides, not pixels.
    painter.drawRoundedRect(group(m_free, m_back), 5, 5, Qt::RelativeSize);
    painter.drawRoundedRect(group(m_clearAll, m_clearOne), 5, 5, Qt::RelativeSize);
}
