#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class PushButton;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;
class SkinChooseWidget;
class ToolButton;

// The top bar of the main window: the logo, a tab per open page (Home and
// Emap always first, the overflow behind a more button) and the system
// buttons. It only reports choices; the main window checks rights, switches
// pages and calls back the tab operations.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    // The page keys shared with the main window, in the bar's member order.
    enum Page {
        Home,
        Emap,
        Real1,
        Real2,
        Real3,
        Real4,
        EventCenter,
        PlayBack,
        EventPro,
        ConfigSet,
        ResManage,
        VistorSys,
        Profile,
        VerifyRealtime,
        VerifySystem,
        GateGuard,
        UserManage,
        BasicManage,
        SlaveManage,
        VersionManage,
        PageCount
    };
    Q_ENUM(Page)

    static constexpr int kTabWidth = 110;
    static constexpr int kTabHeight = 80;

    explicit TitleWidget(QWidget *parent = nullptr);
    ~TitleWidget() override;

    // Opens (or moves) the page's tab right after Home and Emap and makes it
    // the current one. Emits nothing.
    void addTab(Page page);
    // Takes the page's tab out of the bar; the highlight stays. Emits nothing.
    void removeTab(Page page);
    void selectHomeTab();

    void addReal1Tab() { addTab(Real1); }
    void addReal2Tab() { addTab(Real2); }
    void addReal3Tab() { addTab(Real3); }
    void addReal4Tab() { addTab(Real4); }
    void addEventCenterTab() { addTab(EventCenter); }
    void addPlayBackTab() { addTab(PlayBack); }
    void addEventProTab() { addTab(EventPro); }
    void addConfigSetTab() { addTab(ConfigSet); }
    void addResManageTab() { addTab(ResManage); }
    void addVistorSysTab() { addTab(VistorSys); }
    void addProfileTab() { addTab(Profile); }
    void addVerifyRealtimeTab() { addTab(VerifyRealtime); }
    void addVerifySystemTab() { addTab(VerifySystem); }
    void addGateGuardTab() { addTab(GateGuard); }
    void addUserManageTab() { addTab(UserManage); }
    void addBasicManageTab() { addTab(BasicManage); }
    void addSlaveManageTab() { addTab(SlaveManage); }
    void addVersionManageTab() { addTab(VersionManage); }
    void removeReal1Tab() { removeTab(Real1); }
    void removeReal2Tab() { removeTab(Real2); }
    void removeReal3Tab() { removeTab(Real3); }
    void removeReal4Tab() { removeTab(Real4); }
    void removeEventCenterTab() { removeTab(EventCenter); }
    void removePlayBackTab() { removeTab(PlayBack); }
    void removeEventProTab() { removeTab(EventPro); }
    void removeConfigSetTab() { removeTab(ConfigSet); }
    void removeResManageTab() { removeTab(ResManage); }
    void removeVistorSysTab() { removeTab(VistorSys); }
    void removeProfileTab() { removeTab(Profile); }
    void removeVerifyRealtimeTab() { removeTab(VerifyRealtime); }
    void removeVerifySystemTab() { removeTab(VerifySystem); }
    void removeGateGuardTab() { removeTab(GateGuard); }
    void removeUserManageTab() { removeTab(UserManage); }
    void removeBasicManageTab() { removeTab(BasicManage); }
    void removeSlaveManageTab() { removeTab(SlaveManage); }
    void removeVersionManageTab() { removeTab(VersionManage); }

    QList<Page> openTabs() const;
    ToolButton *pageButton(Page page) const { return m_pages[page]; }
    QPushButton *moreButton() const { return m_moreButton; }
    QList<QAction *> menuEntries() const { return m_menuEntries; }
    // Made when first asked for (the skin button's first click).
    SkinChooseWidget *skinChooser();
    bool isFullScreen() const { return m_fullScreen; }

    // The room for tabs: x of the user button - x of the logo - width of the
    // picture-skin logo - 50, in the bar's coordinates.
    int availableTabWidth() const;
    bool tabsOverflow() const;
    // How many of count open tabs stay in the bar with that room: all of them
    // when they fit, else floor(room / tab width), two fewer in full screen,
    // never below 0.
    static int tabsInBar(int room, int count, bool fullScreen);
    // Moves the entry at position chosen forward, swapping it through the
    // positions from 3 up to below limit.
    static void promoteTab(QList<Page> &tabs, int chosen, int limit);

signals:
    void turnHome();
    void turnEmap();
    void turnReal1();
    void turnReal2();
    void turnReal3();
    void turnReal4();
    void turnEventCenter();
    void turnPlayBack();
    void turnEventPro();
    void turnConfigSet();
    void turnResManage();
    void turnVistorSys();
    void turnProfile();
    void turnVerifyRealtime();
    void turnVerifySystem();
    void turnGateGuard();
    void turnUserManage();
    void turnBasicManage();
    void turnSlaveManage();
    void turnVersionManage();

    void closeReal1();
    void closeReal2();
    void closeReal3();
    void closeReal4();
    void closeEventCenter();
    void closePlayBack();
    void closeEventPro();
    void closeConfigSet();
    void closeResManage();
    void closeVistorSys();
    void closeProfile();
    void closeVerifyRealtime();
    void closeVerifySystem();
    void closeGateGuard();
    void closeUserManage();
    void closeBasicManage();
    void closeSlaveManage();
    void closeVersionManage();

    void real1Dragout();
    void real2Dragout();
    void real3Dragout();
    void real4Dragout();
    void eventCenterDragout();
    void playBackDragout();
    void eventProDragout();
    void configSetDragout();
    void resManageDragout();
    void vistorSysDragout();
    void profileDragout();
    void verifyRealtimeDragout();
    void verifySystemDragout();
    void GateGuardDragout();
    void userManageDragout();
    void basicManageDragout();
    void slaveManageDragout();
    void versionManageDragout();

    void logout();
    void lockScreen();
    void help();
    void showMinWindow();
    void showFullScreenWindow();
    void showNormalWindow();
    void closeWidget();
    void winFullStatusNow(bool fullScreen);

public slots:
    void homeButtonClicked();
    void emapButtonClicked();
    void realButton1Clicked();
    void realButton2Clicked();
    void realButton3Clicked();
    void realButton4Clicked();
    void eventCenterClicked();
    void playBackClicked();
    void eventProClicked();
    void configSetClicked();
    void resManageClicked();
    void vistorSysClicked();
    void proFileClicked();
    void verifyRealtimeClicked();
    void verifySystemClicked();
    void GateGuardClicked();
    void toolkitManageClicked();

    void closeReal1_clicked();
    void closeReal2_clicked();
    void closeReal3_clicked();
    void closeReal4_clicked();
    void closeEventCenter_clicked();
    void closePlayBack_clicked();
    void closeEventPro_clicked();
    void closeConfigSet_clicked();
    void closeResManage_clicked();
    void closeVistorSys_clicled();
    void closeProfile_clicked();
    void closeVerifyRealtime_clicled();
    void closeVerifySystem_clicled();
    void closeGateGuard_clicked();
    void closeToolkitManage_clicked();

    void real1Dragout_clicked();
    void real2Dragout_clicked();
    void real3Dragout_clicked();
    void real4Dragout_clicked();
    void eventCenterDragout_clicked();
    void playBackDragout_clicked();
    void eventProDragout_clicked();
    void configSetDragout_clicked();
    void resManageDragout_clicked();
    void visitorDragout_clicked();
    void profileDragout_clicked();
    void verifyRealtimeDragout_clicked();
    void verifySystemDragout_clicked();
    void gateguardDragout_clicked();
    void toolkitManageDragout_clicked();

    void action_real1();
    void action_real2();
    void action_real3();
    void action_real4();
    void action_eventcenter();
    void action_playback();
    void action_eventpro();
    void action_configset();
    void action_resource();
    void action_vistorSys();
    void action_proFile();
    void action_verifyRealtime();
    void action_verifySystem();
    void action_gateguard();
    void action_usermng();
    void action_basicmng();
    void action_filemng();
    void action_versionmng();

    void addClicked();
    void relayoutTabs();

    void fullScreen();
    void onSlotClickedChangeSkins();
    void onSlotChangedSkin(bool isDefault);
    void translateLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    // TitleWidgetTabs.cpp: the page buttons and their wiring.
    void createPageButtons();
    void connectPageButtons();
    void createLayouts();
    void connectAll();
    void applySystemPictures(bool isDefault);

    void makeCurrent(Page page);
    void turnTo(Page page);
    void closeTab(Page page);
    void dragOutTab(Page page);
    void chooseFromMenu(Page page);
    // The toolkit page whose button sent the running signal; PageCount when none.
    Page toolkitSender() const;

    QFont m_tabFont;
    QFont m_smallFont;
    QSpacerItem *m_spacer;
    QMenu *m_menu;
    QList<QAction *> m_menuEntries;
    SkinChooseWidget *m_skinChooser = nullptr;
    PushButton *m_skinButton;
    PushButton *m_userButton;
    PushButton *m_lockButton;
    PushButton *m_helpButton;
    PushButton *m_minButton;
    PushButton *m_maxButton;
    PushButton *m_closeButton;
    QLabel *m_logoLabel;
    ToolButton *m_pages[PageCount];
    QPushButton *m_moreButton;
    QHBoxLayout *m_leftLayout;
    QList<ToolButton *> m_openTabs;
    bool m_fullScreen = false;
};
