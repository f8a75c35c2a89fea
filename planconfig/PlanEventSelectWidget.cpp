/*
 * Lets the user pick one alarm type through two linked lists, then its source channels in a
 * checkable tree beside a panel of chosen rows. A category refills the type list; a type sets the
 * tree's contents and swaps the prompt for tree and panel. Checks in the tree are pushed to the
 * panel, and changes the panel signals are written back as tree checks. In edit mode 2 the
 * constructor replays the stored choice through these same handlers, so the connections must be
 * made first.
 */
#include "PlanEventSelectWidget.h"

#include "CSearchTree.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "HaveChosenPointTable.h"
#include "PlanTables.h"
#include "TextWidth.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The categories in list order, and the types each one offers.
const QList<int> kCategories = {1, 150, 50, 75, 100, 180, 200};

// The position is the index in the category list, where 0 is the placeholder, so it runs one ahead
// of kCategories: category 150 is kCategories.at(1), sits at position 2 and gets 151 to 153.
// Reordering kCategories means reordering these cases too.
QList<int> typesAt(int position)
{
    switch (position) {
    case 1: return {2, 4, 3, 5, 20, 21, 22};
    case 2: return {151, 152, 153};
    case 3: return {51, 52, 60, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63};
    case 4: return {76, 77, 78, 79, 80, 81, 82, 83};
    case 5: return {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    case 6: return {181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191};
    case 7: return {201, 202, 203, 204, 205};
    default: return {};
    }
}

QString listStyle()
{
    return QStringLiteral("QComboBox{border:1px solid lightgray;background:#ffffff;}"
                          "QComboBox::drop-down{border:none;}"
                          "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}");
}

// The drop-down part and the list's frame beside an entry's text.
constexpr int kArrowRoom = 36;

} // namespace

PlanEventSelectWidget::PlanEventSelectWidget(QWidget *parent)
    : QWidget(parent)
    , m_category(new QComboBox(this))
    , m_type(new QComboBox(this))
    , m_tree(new CSearchTree(this))
    , m_panel(new HaveChosenPointTable(this))
    , m_prompt(new QLabel(tr("Plaese select event type!"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_next(new QPushButton(tr("Next"), this))
    , m_middle(new QHBoxLayout)
{
    EventPlanManage *plans = EventPlanManage::instance();
    auto *typeLabel = new QLabel(tr("Event Type:"), this);
    typeLabel->setFixedSize(qMax(70, typeLabel->fontMetrics().horizontalAdvance(typeLabel->text()) + 4), 20);
    m_category->setStyleSheet(listStyle());
    m_type->setStyleSheet(listStyle());
    m_tree->setFixedWidth(200);
    m_tree->setCheckable(true, true);
    for (QPushButton *button : {m_cancel, m_next}) {
        button->setStyleSheet(PlanTables::buttonStyle());
        // 65 x 23, wider where the text needs it.
        TextWidth::fixSize(button, 65, 23);
    }

    m_category->addItem(tr("Please select"), -1);
    // Without the smart option only the first category is offered. Taking a prefix of kCategories
    // keeps the positions typesAt relies on.
    const int offered = GlobalDataCenter::instance()->isSmartEnabled() ? kCategories.size() : 1;
    for (int i = 0; i < offered; ++i)
        m_category->addItem(plans->alarmTypeName(kCategories.at(i)), kCategories.at(i));
    m_type->addItem(tr("Please select"), -1);
    // The lists' own widths, or what the entries and the arrow need.
    auto fitWidth = [](QComboBox *list, int width) {
        // With a minimum of 100, a longest entry of 90 pixels gives 126, while one of 50 needs
        // only 86 and the list stays at 100.
        int text = 0;
        for (int i = 0; i < list->count(); ++i)
            text = qMax(text, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        list->setFixedWidth(qMax(width, text + kArrowRoom));
    };
    fitWidth(m_category, 100);
    fitWidth(m_type, 130);

    auto *top = new QHBoxLayout;
    top->setSpacing(5);
    top->addWidget(typeLabel);
    top->addWidget(m_category);
    top->addWidget(m_type);
    top->addStretch();
    m_middle->setSpacing(10);
    m_middle->setContentsMargins(0, 0, 0, 0);
    m_tree->hide();
    m_panel->hide();
    m_middle->addWidget(m_prompt, 0, Qt::AlignCenter);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(top);
    layout->addLayout(m_middle, 1);
    layout->addLayout(bottom);

    // Queued, so the slot runs from the event loop once the button has finished handling its
    // click.
    connect(m_cancel, &QPushButton::clicked, this, &PlanEventSelectWidget::cancelSlot, Qt::QueuedConnection);
    connect(m_next, &QPushButton::clicked, this, &PlanEventSelectWidget::nextStepSlot, Qt::QueuedConnection);
    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlanEventSelectWidget::switchSubAlarmSlot);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { typeChosen(index); });
    for (QComboBox *list : {m_category, m_type}) {
        connect(list, QOverload<const QString &>::of(&QComboBox::highlighted), list,
                [list](const QString &text) { QToolTip::showText(QCursor::pos(), text, list); });
    }
    connect(m_tree, &CSearchTree::signalItemChecked, this, &PlanEventSelectWidget::treeItemCheckedSlot);
    connect(m_panel, &HaveChosenPointTable::signalAddDelete, this, &PlanEventSelectWidget::tableItemAddDelSlot);

    if (plans->editMode() == 2) {
        const int stored = plans->editAlarmType();
        // Gives -1 when the stored type's category is not offered, and 0 would be the placeholder;
        // either way nothing is selected.
        const int category = m_category->findData(EventPlanManage::alarmCategory(unsigned(stored)));
        if (category > 0) {
            // Runs switchSubAlarmSlot before returning, so the type list is filled when the loop
            // searches it. The loop starts at 1 because entry 0 carries the category code, not a
            // type.
            m_category->setCurrentIndex(category);
            for (int i = 1; i < m_type->count(); ++i) {
                if (m_type->itemData(i).toInt() == stored)
                    m_type->setCurrentIndex(i);
            }
        }
        m_panel->loadFromEditPlan();
    }
}

// Clearing the type list reports index -1, which typeChosen ignores. The placeholder added to the
// empty list then becomes current and reports 0, which brings the prompt back, so a change of
// category drops the earlier type.
void PlanEventSelectWidget::switchSubAlarmSlot(int index)
{
    EventPlanManage *plans = EventPlanManage::instance();
    m_type->clear();
    m_type->addItem(tr("Please select"), index > 0 ? m_category->itemData(index) : QVariant(-1));
    for (int code : typesAt(index))
        m_type->addItem(plans->alarmTypeName(code), code);
}

void PlanEventSelectWidget::typeChosen(int index)
{
    if (index < 0)
        return;
    if (index == 0) {
        showChoice(false);
        return;
    }
    const int code = m_type->itemData(index).toInt();
    m_tree->setShowType(code == 5 ? DeviceTreeShow::GroupsWithAlarmInputs : DeviceTreeShow::GroupsWithVideo);
    showChoice(true);
    m_panel->setAlarmType(code, m_type->itemText(index));
    // The new tree knows no check marks; the rows that stayed get theirs back.
    m_panel->recheckRows();
}

void PlanEventSelectWidget::showChoice(bool choosing)
{
    // isVisibleTo tells whether the tree would show if this page did, so the test also works in
    // the constructor, before the page is on screen. Returning early keeps the widgets from being
    // added to the layout again when one type replaces another.
    if (choosing == m_tree->isVisibleTo(this))
        return;
    if (choosing) {
        m_middle->removeWidget(m_prompt);
        m_prompt->hide();
        m_middle->addWidget(m_tree);
        m_middle->addWidget(m_panel, 1);
        m_tree->show();
        m_panel->show();
    } else {
        m_middle->removeWidget(m_tree);
        m_middle->removeWidget(m_panel);
        m_tree->hide();
        m_panel->hide();
        m_middle->addWidget(m_prompt, 0, Qt::AlignCenter);
        m_prompt->show();
    }
}

// The nodes passed in are ignored: the full set of checked channels is read from the tree each
// time and handed to the panel.
void PlanEventSelectWidget::treeItemCheckedSlot(QList<TreeNodeData> nodes)
{
    Q_UNUSED(nodes)
    QList<ChannelDBInfo> checked;
    m_tree->getCheckedChannels(checked, true);
    m_panel->setChannels(checked);
}

// State 0 clears the tree's check for the key, and any other value sets it.
void PlanEventSelectWidget::tableItemAddDelSlot(int key, int state)
{
    PlanTables::setTreeCheck(m_tree, key, state != 0);
}

// A result of -1 from the panel keeps the user on this page.
void PlanEventSelectWidget::nextStepSlot()
{
    if (m_panel->saveToEditPlan() != -1)
        emit nextStep();
}

void PlanEventSelectWidget::cancelSlot()
{
    if (PlanTables::confirmCancel())
        emit cancel();
}

void PlanEventSelectWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
