/*
 * Draws a bar of four tabs, one of them styled as active, and two action buttons meant for the
 * event-plan page. A click on a tab restyles the bar first and emits its signal second, so the
 * receiver can still adjust the buttons, as PlanConfigWidget does when it hides "Delete Selected"
 * over its wizard. The bar remembers no current tab beyond the buttons' own look: markTab and
 * setActionsShown let the window correct it after page changes that no click caused.
 */
#include "PlanConfigCtrlBar.h"

#include "TabLook.h"
#include "UserRights.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {
const char kActionStyle[] =
    "QPushButton{border-style:solid;border-width:1px;border-color:lightgray}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:lightblue}";
}

PlanConfigCtrlBar::PlanConfigCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color:white"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedHeight(30);
    // Set before any button is made, because fitted measures each text in the font the button
    // inherits.
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(12);
    setFont(f);

    // At least the given width, wider where a text needs it.
    auto fitted = [](QPushButton *b, int width, int height) {
        // The 16 pixels leave room beside the text: a label 90 wide makes a tab of 106, while one
        // 60 wide stays at 100.
        b->setFixedSize(qMax(width, b->fontMetrics().horizontalAdvance(b->text()) + 16), height);
    };
    auto tab = [this, fitted](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setStyleSheet(inactiveStyle());
        // As high as the bar: a taller tab lost its frame's top and foot.
        fitted(b, 100, height());
        return b;
    };
    auto action = [this, fitted](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setStyleSheet(QLatin1String(kActionStyle));
        fitted(b, 90, 25);
        // Hidden explicitly, so that showing the bar does not bring the button up with it;
        // setActionsShown does that.
        b->hide();
        return b;
    };
    m_planView = tab(tr("View Plan"));
    m_planEvent = tab(tr("Event Plan"));
    m_alarmSub = tab(tr("AlarmSubscribe"));
    m_tvwallTask = tab(tr("TvWall Task"));
    m_delete = action(tr("Delete Selected"));
    m_newPlan = action(tr("New Plan"));
    m_planView->setStyleSheet(activeStyle());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(10);
    layout->addWidget(m_planView);
    layout->addWidget(m_planEvent);
    layout->addWidget(m_alarmSub);
    layout->addWidget(m_tvwallTask);
    layout->addStretch();
    layout->addWidget(m_delete);
    layout->addWidget(m_newPlan);

    connect(m_planView, &QPushButton::clicked, this, &PlanConfigCtrlBar::planViewSlot);
    connect(m_planEvent, &QPushButton::clicked, this, &PlanConfigCtrlBar::planEventSlot);
    connect(m_tvwallTask, &QPushButton::clicked, this, &PlanConfigCtrlBar::tvwallTaskSlot);
    connect(m_alarmSub, &QPushButton::clicked, this, &PlanConfigCtrlBar::alarmSubscribeSlot);
    connect(m_delete, &QPushButton::clicked, this, &PlanConfigCtrlBar::delAllPlanSlot);
    connect(m_newPlan, &QPushButton::clicked, this, &PlanConfigCtrlBar::addNewPlanSlot);
}

QString PlanConfigCtrlBar::activeStyle()
{
    return TabLook::chosen();
}

QString PlanConfigCtrlBar::inactiveStyle()
{
    return TabLook::other();
}

void PlanConfigCtrlBar::activate(QPushButton *tab, bool actionsShown)
{
    // Restyles the four tabs together, which clears the former active one without having to know
    // which it was.
    for (QPushButton *b : {m_planView, m_planEvent, m_tvwallTask, m_alarmSub})
        b->setStyleSheet(b == tab ? activeStyle() : inactiveStyle());
    setActionsShown(actionsShown);
}

void PlanConfigCtrlBar::setActionsShown(bool shown)
{
    m_delete->setVisible(shown);
    m_newPlan->setVisible(shown);
    if (shown) {
        // Asked at each showing, so a change of rights takes effect the next time the buttons are
        // shown.
        const bool mayWrite = UserRights::granted(UserRights::kPlanConfig);
        m_delete->setEnabled(mayWrite);
        m_newPlan->setEnabled(mayWrite);
    }
}

void PlanConfigCtrlBar::activatePlanViewTab()
{
    activate(m_planView, false);
}

void PlanConfigCtrlBar::markTab(Tab tab)
{
    // Indexed by Tab, so the order has to follow the enum, where AlarmSubscribeTab comes before
    // TvWallTaskTab.
    QPushButton *const tabs[] = {m_planView, m_planEvent, m_alarmSub, m_tvwallTask};
    for (QPushButton *b : tabs)
        b->setStyleSheet(b == tabs[tab] ? activeStyle() : inactiveStyle());
}

void PlanConfigCtrlBar::planViewSlot()
{
    activate(m_planView, false);
    emit planViewClicked();
}

void PlanConfigCtrlBar::planEventSlot()
{
    // The actions are shown before the signal goes out; the other way round, "Delete Selected"
    // would reappear after showPlanEvent had hidden it over the wizard.
    activate(m_planEvent, true);
    emit planEventClicked();
}

void PlanConfigCtrlBar::tvwallTaskSlot()
{
    activate(m_tvwallTask, false);
    emit tvwallTaskClicked();
}

void PlanConfigCtrlBar::alarmSubscribeSlot()
{
    activate(m_alarmSub, false);
    emit alarmSubClicked();
}

void PlanConfigCtrlBar::delAllPlanSlot()
{
    emit delAllPlan();
}

void PlanConfigCtrlBar::addNewPlanSlot()
{
    // A row's Modify comes through here too, by way of PlanConfigTable::signalModify, so both ways
    // into the wizard hide the actions.
    m_delete->hide();
    m_newPlan->hide();
    emit addNewPlan();
}

void PlanConfigCtrlBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(241, 248, 251));
    p.setBrush(QColor(QStringLiteral("#ECF5Fb")));
    p.drawRect(rect());
    p.setPen(QColor(QStringLiteral("#DCE4EB")));
    // The bottom pixel row, y = 29 at the fixed height of 30.
    p.drawLine(0, height() - 1, width(), height() - 1);
}
