// The tab part of the title bar: page buttons, open tabs, overflow menu.
#include "CCommon.h"
#include "PushButton.h"
#include "Theme.h"
#include "TitleWidget.h"
#include "ToolButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace {

using Signal = void (TitleWidget::*)();
using Slot = void (TitleWidget::*)();

// One row of kPages: all that differs from page to page, so that turnTo, closeTab, dragOutTab and
// relayoutTabs can work from a page number alone. The signals are what the title bar emits; the
// slots are what the page's button and menu entry are connected to.
struct PageInfo
{
    const char *picture;
    const char *menuIcon; // null: never in the menu
    Signal turn;
    Signal close;   // null for Home and Emap
    Signal dragOut; // null for Home and Emap
    Slot clickSlot;
    // Null for Home and Emap, as is dragSlot; connectPageButtons takes null as "do not connect".
    Slot closeSlot;
    Slot dragSlot;
    // Connected by relayoutTabs to the page's menu entry while its tab is not in the bar.
    Slot menuSlot;
};

using T = TitleWidget;

// Indexed by Page, so the rows must stand in the order of the enum: a misplaced row makes a button
// emit another page's signals. A missing row still compiles and leaves null pointers at the end.
// The last four rows share their click, close and drag slots, and toolkitSender tells those pages
// apart.
const PageInfo kPages[TitleWidget::PageCount] = {
    {":/toolWidget/home", nullptr, &T::turnHome, nullptr, nullptr, &T::homeButtonClicked, nullptr, nullptr, nullptr},
    {":/toolWidget/emap", nullptr, &T::turnEmap, nullptr, nullptr, &T::emapButtonClicked, nullptr, nullptr, nullptr},
    {":/toolWidget/yuan-monitor", ":/toolWidget/monitor", &T::turnReal1, &T::closeReal1, &T::real1Dragout,
     &T::realButton1Clicked, &T::closeReal1_clicked, &T::real1Dragout_clicked, &T::action_real1},
    {":/toolWidget/yuan-monitor", ":/toolWidget/monitor", &T::turnReal2, &T::closeReal2, &T::real2Dragout,
     &T::realButton2Clicked, &T::closeReal2_clicked, &T::real2Dragout_clicked, &T::action_real2},
    {":/toolWidget/yuan-monitor", ":/toolWidget/monitor", &T::turnReal3, &T::closeReal3, &T::real3Dragout,
     &T::realButton3Clicked, &T::closeReal3_clicked, &T::real3Dragout_clicked, &T::action_real3},
    {":/toolWidget/yuan-monitor", ":/toolWidget/monitor", &T::turnReal4, &T::closeReal4, &T::real4Dragout,
     &T::realButton4Clicked, &T::closeReal4_clicked, &T::real4Dragout_clicked, &T::action_real4},
    {":/toolWidget/yuan-center", ":/toolWidget/center", &T::turnEventCenter, &T::closeEventCenter, &T::eventCenterDragout,
     &T::eventCenterClicked, &T::closeEventCenter_clicked, &T::eventCenterDragout_clicked, &T::action_eventcenter},
    {":/toolWidget/yuan-playback", ":/toolWidget/playback", &T::turnPlayBack, &T::closePlayBack, &T::playBackDragout,
     &T::playBackClicked, &T::closePlayBack_clicked, &T::playBackDragout_clicked, &T::action_playback},
    {":/toolWidget/yuan-eventpro", ":/toolWidget/eventpro", &T::turnEventPro, &T::closeEventPro, &T::eventProDragout,
     &T::eventProClicked, &T::closeEventPro_clicked, &T::eventProDragout_clicked, &T::action_eventpro},
    {":/toolWidget/yuan-doc", ":/toolWidget/ressetup", &T::turnConfigSet, &T::closeConfigSet, &T::configSetDragout,
     &T::configSetClicked, &T::closeConfigSet_clicked, &T::configSetDragout_clicked, &T::action_configset},
    {":/toolWidget/yuan-source", ":/toolWidget/resource", &T::turnResManage, &T::closeResManage, &T::resManageDragout,
     &T::resManageClicked, &T::closeResManage_clicked, &T::resManageDragout_clicked, &T::action_resource},
    {":/toolWidget/yuan_visitor", ":/toolWidget/vistor", &T::turnVistorSys, &T::closeVistorSys, &T::vistorSysDragout,
     &T::vistorSysClicked, &T::closeVistorSys_clicled, &T::visitorDragout_clicked, &T::action_vistorSys},
    {":/toolWidget/yuan_profile", ":/toolWidget/profile", &T::turnProfile, &T::closeProfile, &T::profileDragout,
     &T::proFileClicked, &T::closeProfile_clicked, &T::profileDragout_clicked, &T::action_proFile},
    {":/toolWidget/yuan_visitor", ":/toolWidget/visitor", &T::turnVerifyRealtime, &T::closeVerifyRealtime,
     &T::verifyRealtimeDragout, &T::verifyRealtimeClicked, &T::closeVerifyRealtime_clicled,
     &T::verifyRealtimeDragout_clicked, &T::action_verifyRealtime},
    {":/toolWidget/yuan_verify", ":/toolWidget/verify", &T::turnVerifySystem, &T::closeVerifySystem,
     &T::verifySystemDragout, &T::verifySystemClicked, &T::closeVerifySystem_clicled, &T::verifySystemDragout_clicked,
     &T::action_verifySystem},
    {":/toolWidget/yuan_gateguard", ":/toolWidget/gateguard", &T::turnGateGuard, &T::closeGateGuard,
     &T::GateGuardDragout, &T::GateGuardClicked, &T::closeGateGuard_clicked, &T::gateguardDragout_clicked,
     &T::action_gateguard},
    {":/toolWidget/yuan-user", ":/toolWidget/yuan_user_hover", &T::turnUserManage, &T::closeUserManage,
     &T::userManageDragout, &T::toolkitManageClicked, &T::closeToolkitManage_clicked,
     &T::toolkitManageDragout_clicked, &T::action_usermng},
    {":/toolWidget/yuan-setup", ":/toolWidget/setup", &T::turnBasicManage, &T::closeBasicManage, &T::basicManageDragout,
     &T::toolkitManageClicked, &T::closeToolkitManage_clicked, &T::toolkitManageDragout_clicked, &T::action_basicmng},
    {":/slave/slave_icon_big", ":/toolWidget/ressetup", &T::turnSlaveManage, &T::closeSlaveManage,
     &T::slaveManageDragout, &T::toolkitManageClicked, &T::closeToolkitManage_clicked,
     &T::toolkitManageDragout_clicked, &T::action_filemng},
    {":/toolWidget/version", ":/toolWidget/version", &T::turnVersionManage, &T::closeVersionManage,
     &T::versionManageDragout, &T::toolkitManageClicked, &T::closeToolkitManage_clicked,
     &T::toolkitManageDragout_clicked, &T::action_versionmng},
};

// Home and Emap keep their places at the front of m_openTabs and can be neither closed nor dragged
// out. Their close and dragOut signals are null, so code that emits those must not be given one of
// these pages.
bool isFixedTab(TitleWidget::Page page)
{
    return page == TitleWidget::Home || page == TitleWidget::Emap;
}

} // namespace

// Creates one button for each Page and sets the starting list of open tabs. It has to run before
// connectPageButtons and before any layout pass, since both use each element of m_pages without a
// null check.
void TitleWidget::createPageButtons()
{
    for (int i = 0; i < PageCount; ++i) {
        const auto page = Page(i);
        auto *button = new ToolButton(QLatin1String(kPages[i].picture), this);
        m_pages[i] = button;
        // The name is "tab" plus the enum key, so Real1 gives "tabReal1". UiScript can find a tab
        // by this name.
        button->setObjectName(QStringLiteral("tab%1").arg(QLatin1String(QMetaEnum::fromType<Page>().valueToKey(i))));
        button->setFont(m_tabFont);
        button->setFixedWidth(kTabWidth);
        if (!isFixedTab(page)) {
            button->showCloseButton();
            button->setDragOutEnabled(true);
            // Not open yet; the layout pass shows a tab once its page opens.
            button->hide();
        }
    }
    // Holds until the first relayoutTabs, which gives each open tab the size kTabWidth by
    // kTabHeight.
    m_pages[Home]->setFixedSize(kTabWidth, 73);
    // The two fixed tabs fill positions 0 and 1; addTab relies on this when it inserts at 2.
    m_openTabs = {m_pages[Home], m_pages[Emap]};

    m_moreButton = new QPushButton(this);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setFixedSize(30, 30);
    m_moreButton->setStyleSheet(QStringLiteral(
        "QPushButton::menu-indicator{ image:none; }"
        "QPushButton{ border:none;background:transparent;image:url(:/toolWidget/add);image-position:center; }"
        "QPushButton:hover{ border:none;background:transparent;image:url(:/toolWidget/add);image-position:center; }"
        "QPushButton:pressed{ border:none;background:transparent;image:url(:/toolWidget/add);image-position:center; }"));
    m_moreButton->hide();
}

// Wires each button to the slots of its kPages row. Call it once, after createPageButtons: a
// second call would double the connections, and each click would then run its slot twice.
void TitleWidget::connectPageButtons()
{
    for (int i = 0; i < PageCount; ++i) {
        ToolButton *button = m_pages[i];
        connect(button, &ToolButton::clicked, this, kPages[i].clickSlot);
        if (kPages[i].closeSlot)
            connect(button, &ToolButton::closeButtonClicked, this, kPages[i].closeSlot);
        if (kPages[i].dragSlot)
            connect(button, &ToolButton::dragOut, this, kPages[i].dragSlot);
    }

    // A cancelled basic or sub-station setup closes both pages, in this order.
    CCommon *common = CCommon::instance();
    // The cancel signals are passed on through the buttons' own close signal instead of going
    // straight to closeToolkitManage_clicked. That slot finds its page by the sender; with CCommon
    // as the sender it would find none and close nothing.
    connect(common, &CCommon::signal_basicdeviceCancel, m_pages[BasicManage], &ToolButton::closeButtonClicked);
    connect(common, &CCommon::signal_basicdeviceCancel, m_pages[SlaveManage], &ToolButton::closeButtonClicked);
    connect(common, &CCommon::signal_fileconfigCancle, m_pages[SlaveManage], &ToolButton::closeButtonClicked);
    connect(common, &CCommon::signal_fileconfigCancle, m_pages[BasicManage], &ToolButton::closeButtonClicked);
}

// Translates the open buttons back to pages, in the same order. Entry i of the result belongs to
// m_openTabs.at(i), and relayoutTabs and chooseFromMenu depend on that match.
QList<TitleWidget::Page> TitleWidget::openTabs() const
{
    QList<Page> pages;
    for (ToolButton *button : m_openTabs) {
        for (int i = 0; i < PageCount; ++i) {
            if (m_pages[i] == button)
                pages << Page(i);
        }
    }
    return pages;
}

// Puts the page right behind the fixed tabs and highlights it, without emitting its turn signal.
// With Home, Emap, Real1 open, adding PlayBack gives Home, Emap, PlayBack, Real1; adding Real1
// again then moves it back to position 2.
void TitleWidget::addTab(Page page)
{
    // Keeps the index inside m_pages, PageCount included, and keeps Home and Emap from being moved
    // out of the first two positions.
    if (page < 0 || page >= PageCount || isFixedTab(page))
        return;
    ToolButton *button = m_pages[page];
    // Without this a page opened twice would stand in the list twice and be counted twice when the
    // room is worked out.
    m_openTabs.removeAll(button);
    m_openTabs.insert(2, button);
    makeCurrent(page);
    relayoutTabs();
}

// Takes the tab out of the bar without emitting the close signal, which is the difference from
// closeTab. A page that is not open is no error; the bar is just laid out again. The highlight is
// not passed on to another tab.
void TitleWidget::removeTab(Page page)
{
    if (page < 0 || page >= PageCount || isFixedTab(page))
        return;
    m_openTabs.removeAll(m_pages[page]);
    relayoutTabs();
}

// Moves the highlight only; turnHome is not emitted, unlike after a click on the Home tab.
void TitleWidget::selectHomeTab()
{
    makeCurrent(Home);
}

// Sets the state of each button, closed pages included, so at most one tab is highlighted whatever
// was marked before.
void TitleWidget::makeCurrent(Page page)
{
    for (int i = 0; i < PageCount; ++i)
        m_pages[i]->setHighlighted(i == page);
}

// The member pointers are read into locals before the call: GCC 12 at -O0
// with the sanitizers miscompiles a call through a pointer read straight from
// the table (a wild index, -Wmaybe-uninitialized).
void TitleWidget::turnTo(Page page)
{
    // The highlight moves first, so slots connected directly to the turn signal already see the
    // new tab marked.
    makeCurrent(page);
    const Signal turn = kPages[page].turn;
    emit(this->*turn)();
}

// Removes the tab and then emits the page's close signal, so direct receivers find the bar already
// without it. Not for Home or Emap, whose close pointer is null; the slots below pass only pages
// that have one.
void TitleWidget::closeTab(Page page)
{
    m_openTabs.removeAll(m_pages[page]);
    relayoutTabs();
    // Also when the tab was not open: a cancelled setup closes both pages.
    const Signal close = kPages[page].close;
    emit(this->*close)();
}

// Only announces the drag. The tab stays in m_openTabs until removeTab or closeTab is called for
// it. As with closeTab, Home and Emap must not be passed.
void TitleWidget::dragOutTab(Page page)
{
    const Signal dragOut = kPages[page].dragOut;
    emit(this->*dragOut)();
}

// Brings a page from the overflow menu into the bar: promoteTab reorders a list of pages, the
// buttons are put back into m_openTabs in that order, then the page is turned to and the bar laid
// out again.
void TitleWidget::chooseFromMenu(Page page)
{
    QList<Page> tabs = openTabs();
    // Is -1 when the page is no longer open; promoteTab then leaves the order as it is.
    const int chosen = tabs.indexOf(page);
    // Number of whole tabs between the left edges of Home and the user button, less 30 pixels.
    // mapTo puts both positions into this widget's coordinates, whatever their parents are. If
    // kTabWidth were 100, Home at 100 and the user button at 1000 would give 870 / 100 = 8. This
    // is a different measure from availableTabWidth, which starts at the logo.
    const int limit = (m_userButton->mapTo(this, QPoint()).x() - m_pages[Home]->mapTo(this, QPoint()).x() - 30) / kTabWidth;
    promoteTab(tabs, chosen, limit);
    m_openTabs.clear();
    for (Page open : qAsConst(tabs))
        m_openTabs << m_pages[open];
    // m_openTabs already holds the new order here, so a receiver of the turn signal that calls
    // addTab or removeTab works on that order.
    turnTo(page);
    relayoutTabs();
}

// Moves the chosen tab to position 3 and shifts the ones behind it by one, up to the limit; the
// tab pushed out at the end takes the chosen one's old place. With H E A B C D F, chosen 6 and
// limit 5, the swap at 3 gives H E A F C D B and the swap at 4 gives H E A F B D C. Positions 0 to
// 2 do not move, and nothing changes if chosen is 3 or less or limit is 3 or less.
void TitleWidget::promoteTab(QList<Page> &tabs, int chosen, int limit)
{
    const int count = tabs.size();
    for (int i = 3; i < count && i < limit; ++i) {
        if (i < chosen && chosen < count)
            tabs.swapItemsAt(i, chosen);
    }
}

// Finds which of the four pages with shared slots sent the current signal. sender() is valid only
// inside a slot run by a signal, so a plain call of such a slot gives PageCount, which the callers
// read as "no page".
TitleWidget::Page TitleWidget::toolkitSender() const
{
    QObject *source = sender();
    if (!source)
        return PageCount;
    for (Page page : {UserManage, BasicManage, SlaveManage, VersionManage}) {
        if (source == m_pages[page])
            return page;
    }
    return PageCount;
}

// Width left for tabs between the logo and the user button. With the user button at 1200, the logo
// label at 10 and a logo 200 wide it is 1200 - 10 - 200 - 50 = 940. It reads the current
// positions, so it is only as fresh as the last layout, and it can be negative in a narrow window.
int TitleWidget::availableTabWidth() const
{
    return m_userButton->mapTo(this, QPoint()).x() - m_logoLabel->mapTo(this, QPoint()).x()
        - Theme::instance()->logo(false).width() - 50;
}

// True exactly when tabsInBar would return fewer tabs than are open.
bool TitleWidget::tabsOverflow() const
{
    return availableTabWidth() < kTabWidth * m_openTabs.size();
}

// How many tabs from the front of the list go into the bar. If kTabWidth were 100, a room of 550
// would hold all of 5 tabs, but of 7 tabs only 5, or 3 in full screen. The two tabs are taken off
// only when not all fit.
int TitleWidget::tabsInBar(int room, int count, bool fullScreen)
{
    if (room >= kTabWidth * count)
        return count;
    int fit = int(std::floor(double(room) / kTabWidth));
    if (fullScreen)
        fit -= 2;
    // A negative room, or a full-screen fit below 2, ends as 0; then all tabs go to the menu.
    return qMax(0, fit);
}

// Builds the bar and the overflow menu anew from m_openTabs. Callers change the list first and
// then call this; nothing is carried over from the previous layout, and highlights are left alone.
void TitleWidget::relayoutTabs()
{
    m_moreButton->hide();
    for (int i = 0; i < PageCount; ++i) {
        if (!isFixedTab(Page(i)))
            m_pages[i]->hide();
        // Goes over all pages, not just the open ones: a tab just closed has left m_openTabs but
        // is still in the layout.
        m_leftLayout->removeWidget(m_pages[i]);
    }
    m_leftLayout->removeWidget(m_moreButton);
    // removeItem only detaches the spacer and does not delete it, so the same object can be added
    // again below.
    m_leftLayout->removeItem(m_spacer);

    // removeAction leaves the action alive, hence the delete. Only entries made by this method are
    // in m_menuEntries, so other actions in the menu stay.
    for (QAction *entry : qAsConst(m_menuEntries)) {
        m_menu->removeAction(entry);
        delete entry;
    }
    // The pointers are dead now; left in the list, they would be deleted a second time by the next
    // pass.
    m_menuEntries.clear();

    for (ToolButton *tab : qAsConst(m_openTabs)) {
        tab->hide();
        tab->setFixedSize(kTabWidth, kTabHeight);
    }

    const int count = m_openTabs.size();
    const int inBar = tabsInBar(availableTabWidth(), count, m_fullScreen);
    // Everything fits, so the overflow button stays hidden and no menu entries are made.
    if (inBar == count) {
        for (ToolButton *tab : qAsConst(m_openTabs)) {
            tab->setFont(m_tabFont);
            m_leftLayout->addWidget(tab);
            tab->show();
        }
        return;
    }

    for (ToolButton *tab : qAsConst(m_openTabs)) {
        tab->move(0, 2);
        tab->show();
    }
    for (int i = 0; i < inBar; ++i) {
        m_openTabs.at(i)->setFont(m_tabFont);
        m_leftLayout->addWidget(m_openTabs.at(i));
        m_openTabs.at(i)->show();
    }
    // The order of adding is the order in the bar: tabs, spacer, overflow button.
    m_leftLayout->addItem(m_spacer);
    m_leftLayout->addWidget(m_moreButton);
    m_moreButton->show();

    const QList<Page> pages = openTabs();
    // The rest of the list goes to the menu in the same order. These tabs stay open and in
    // m_openTabs; only their buttons are hidden.
    for (int i = inBar; i < count; ++i) {
        ToolButton *tab = m_openTabs.at(i);
        tab->hide();
        tab->setFont(m_smallFont);
        auto *entry = new QAction(m_menu);
        entry->setFont(m_smallFont);
        const Page page = pages.at(i);
        // Home and Emap have neither menuIcon nor menuSlot, and a null slot must not reach
        // connect.
        if (!isFixedTab(page)) {
            entry->setText(tab->text());
            entry->setIcon(QIcon(QLatin1String(kPages[page].menuIcon)));
            connect(entry, &QAction::triggered, this, kPages[page].menuSlot);
        }
        m_menu->addAction(entry);
        m_menuEntries << entry;
    }
    m_moreButton->setMenu(m_menu);
}

void TitleWidget::addClicked()
{
}

// Clicks on tabs.
void TitleWidget::homeButtonClicked() { turnTo(Home); }
// The table holds slots without parameters, so a page with its own slot needs a small function
// that names the page.
void TitleWidget::emapButtonClicked() { turnTo(Emap); }
void TitleWidget::realButton1Clicked() { turnTo(Real1); }
void TitleWidget::realButton2Clicked() { turnTo(Real2); }
void TitleWidget::realButton3Clicked() { turnTo(Real3); }
void TitleWidget::realButton4Clicked() { turnTo(Real4); }
void TitleWidget::eventCenterClicked() { turnTo(EventCenter); }
void TitleWidget::playBackClicked() { turnTo(PlayBack); }
void TitleWidget::eventProClicked() { turnTo(EventPro); }
void TitleWidget::configSetClicked() { turnTo(ConfigSet); }
void TitleWidget::resManageClicked() { turnTo(ResManage); }
void TitleWidget::vistorSysClicked() { turnTo(VistorSys); }
void TitleWidget::proFileClicked() { turnTo(Profile); }
void TitleWidget::verifyRealtimeClicked() { turnTo(VerifyRealtime); }
void TitleWidget::verifySystemClicked() { turnTo(VerifySystem); }
void TitleWidget::GateGuardClicked() { turnTo(GateGuard); }

// Click slot of the four pages that share a row of slots. The highlights are cleared before the
// sender is known, so with an unknown sender no tab stays marked; otherwise turnTo marks the right
// one.
void TitleWidget::toolkitManageClicked()
{
    for (ToolButton *button : m_pages)
        button->setHighlighted(false);
    const Page page = toolkitSender();
    if (page != PageCount)
        turnTo(page);
}

// Close buttons of tabs.
void TitleWidget::closeReal1_clicked() { closeTab(Real1); }
void TitleWidget::closeReal2_clicked() { closeTab(Real2); }
void TitleWidget::closeReal3_clicked() { closeTab(Real3); }
void TitleWidget::closeReal4_clicked() { closeTab(Real4); }
void TitleWidget::closeEventCenter_clicked() { closeTab(EventCenter); }
void TitleWidget::closePlayBack_clicked() { closeTab(PlayBack); }
void TitleWidget::closeEventPro_clicked() { closeTab(EventPro); }
void TitleWidget::closeConfigSet_clicked() { closeTab(ConfigSet); }
void TitleWidget::closeResManage_clicked() { closeTab(ResManage); }
void TitleWidget::closeVistorSys_clicled() { closeTab(VistorSys); }
void TitleWidget::closeProfile_clicked() { closeTab(Profile); }
void TitleWidget::closeVerifyRealtime_clicled() { closeTab(VerifyRealtime); }
void TitleWidget::closeVerifySystem_clicled() { closeTab(VerifySystem); }
void TitleWidget::closeGateGuard_clicked() { closeTab(GateGuard); }

// Runs for a click on the close mark and also for the cancel signals of CCommon. One such signal
// runs it twice, once with the BasicManage button as sender and once with SlaveManage.
void TitleWidget::closeToolkitManage_clicked()
{
    const Page page = toolkitSender();
    if (page != PageCount)
        closeTab(page);
}

// Tabs dragged out of the bar.
void TitleWidget::real1Dragout_clicked() { dragOutTab(Real1); }
void TitleWidget::real2Dragout_clicked() { dragOutTab(Real2); }
void TitleWidget::real3Dragout_clicked() { dragOutTab(Real3); }
void TitleWidget::real4Dragout_clicked() { dragOutTab(Real4); }
void TitleWidget::eventCenterDragout_clicked() { dragOutTab(EventCenter); }
void TitleWidget::playBackDragout_clicked() { dragOutTab(PlayBack); }
void TitleWidget::eventProDragout_clicked() { dragOutTab(EventPro); }
void TitleWidget::configSetDragout_clicked() { dragOutTab(ConfigSet); }
void TitleWidget::resManageDragout_clicked() { dragOutTab(ResManage); }
void TitleWidget::visitorDragout_clicked() { dragOutTab(VistorSys); }
void TitleWidget::profileDragout_clicked() { dragOutTab(Profile); }
void TitleWidget::verifyRealtimeDragout_clicked() { dragOutTab(VerifyRealtime); }
void TitleWidget::verifySystemDragout_clicked() { dragOutTab(VerifySystem); }
void TitleWidget::gateguardDragout_clicked() { dragOutTab(GateGuard); }

// The sender is the dragged button here too, so one slot can serve four pages.
void TitleWidget::toolkitManageDragout_clicked()
{
    const Page page = toolkitSender();
    if (page != PageCount)
        dragOutTab(page);
}

// Entries of the overflow menu.
void TitleWidget::action_real1() { chooseFromMenu(Real1); }
void TitleWidget::action_real2() { chooseFromMenu(Real2); }
void TitleWidget::action_real3() { chooseFromMenu(Real3); }
void TitleWidget::action_real4() { chooseFromMenu(Real4); }
void TitleWidget::action_eventcenter() { chooseFromMenu(EventCenter); }
void TitleWidget::action_playback() { chooseFromMenu(PlayBack); }
void TitleWidget::action_eventpro() { chooseFromMenu(EventPro); }
void TitleWidget::action_configset() { chooseFromMenu(ConfigSet); }
void TitleWidget::action_resource() { chooseFromMenu(ResManage); }
void TitleWidget::action_vistorSys() { chooseFromMenu(VistorSys); }
void TitleWidget::action_proFile() { chooseFromMenu(Profile); }
void TitleWidget::action_verifyRealtime() { chooseFromMenu(VerifyRealtime); }
void TitleWidget::action_verifySystem() { chooseFromMenu(VerifySystem); }
void TitleWidget::action_gateguard() { chooseFromMenu(GateGuard); }
// These four pages need menu slots of their own: the sender would be a QAction, which
// toolkitSender cannot match to a page.
void TitleWidget::action_usermng() { chooseFromMenu(UserManage); }
void TitleWidget::action_basicmng() { chooseFromMenu(BasicManage); }
void TitleWidget::action_filemng() { chooseFromMenu(SlaveManage); }
void TitleWidget::action_versionmng() { chooseFromMenu(VersionManage); }
