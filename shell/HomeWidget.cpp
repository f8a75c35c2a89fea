/*
 * Builds the home page and connects it to the outside. The subscription notice and the dashboard
 * share the centre area, with the status bar below it. The page acts on no click itself: the
 * signals of its children are connected straight to its own, so the main window can listen to
 * HomeWidget alone. All the work is done in the constructor, and Qt's parent ownership frees the
 * children.
 */
#include "HomeWidget.h"

#include "BottomWidget.h"
#include "ContentWidget.h"
#include "SubscriptionNotice.h"

#include <QVBoxLayout>

HomeWidget::HomeWidget(QWidget *parent)
    : QWidget(parent)
    , m_pageLayout(new QVBoxLayout(this))
    , m_centerLayout(nullptr)
    , m_centerWidget(new QWidget(this))
    , m_content(nullptr)
    , m_subscriptionNotice(nullptr)
    , m_statusBar(nullptr)
{
    // Shown on its own it is a frameless dialog; inside the main window's page
    // stack it must stay a plain child.
    if (!parent)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageLayout->setSpacing(0);

    m_centerWidget->setObjectName(QStringLiteral("center_widget"));
    // Both parts enter the page layout with stretch 0, so it is this policy that asks for the
    // spare height for the centre area.
    m_centerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_centerWidget->setContentsMargins(0, 0, 0, 0);
    // Built here and not in the initialiser list: members are initialised in the order of their
    // declaration, and m_centerLayout is declared before m_centerWidget, so the widget would not
    // exist yet.
    m_centerLayout = new QVBoxLayout(m_centerWidget);
    m_centerLayout->setContentsMargins(5, 5, 5, 5);
    m_centerLayout->setSpacing(0);

    m_subscriptionNotice = new SubscriptionNotice(m_centerWidget);
    m_centerLayout->addWidget(m_subscriptionNotice);
    // Created under the page, but adding it to m_centerLayout makes it a child of m_centerWidget,
    // the widget that layout belongs to.
    m_content = new ContentWidget(this);
    m_content->setObjectName(QStringLiteral("content_widget"));
    m_centerLayout->addWidget(m_content);

    m_statusBar = new BottomWidget(this);
    m_pageLayout->addWidget(m_centerWidget, 0);
    m_pageLayout->addWidget(m_statusBar, 0, Qt::AlignBottom);

    // Signal to signal, with no slot between. A new dashboard entry needs a signal in both classes
    // and a line here; without the line its click never leaves the page.
    connect(m_content, &ContentWidget::showRealMonitorDlg, this, &HomeWidget::showRealMonitorDlg);
    connect(m_content, &ContentWidget::showEventCenterDlg, this, &HomeWidget::showEventCenterDlg);
    connect(m_content, &ContentWidget::showRecordPlaybackDlg, this, &HomeWidget::showRecordPlaybackDlg);
    connect(m_content, &ContentWidget::showEventDealwithDlg, this, &HomeWidget::showEventDealwithDlg);
    connect(m_content, &ContentWidget::showPlanningConfigDlg, this, &HomeWidget::showPlanningConfigDlg);
    connect(m_content, &ContentWidget::showResourseConfigDlg, this, &HomeWidget::showResourseConfigDlg);
    connect(m_content, &ContentWidget::showVistorDlg, this, &HomeWidget::showVistorDlg);
    connect(m_content, &ContentWidget::showProfileDlg, this, &HomeWidget::showProfileDlg);
    connect(m_content, &ContentWidget::showRealtimeFaceVerifyDialog, this, &HomeWidget::showRealtimeFaceVerifyDialog);
    connect(m_content, &ContentWidget::showSearchFaceVerifyDialog, this, &HomeWidget::showSearchFaceVerifyDialog);
    connect(m_content, &ContentWidget::showGateGuardDialog, this, &HomeWidget::showGateGuardDialog);
    connect(m_content, &ContentWidget::showUserManageDlg, this, &HomeWidget::showUserManageDlg);
    connect(m_content, &ContentWidget::showBasicSetupDlg, this, &HomeWidget::showBasicSetupDlg);
    connect(m_content, &ContentWidget::showSlaveSetup, this, &HomeWidget::showSlaveSetup);
    connect(m_content, &ContentWidget::showVersionSetupDlg, this, &HomeWidget::showVersionSetupDlg);
    // The one signal that changes its name on the way out.
    connect(m_subscriptionNotice, &SubscriptionNotice::openSubscriptions, this, &HomeWidget::showAlarmSubscription);

    connect(m_statusBar, &BottomWidget::onClickedTotal, this, &HomeWidget::onClickedTotal);
    connect(m_statusBar, &BottomWidget::onClickedAlarm, this, &HomeWidget::onClickedAlarm);
    connect(m_statusBar, &BottomWidget::onClickedImportant, this, &HomeWidget::onClickedImportant);
    connect(m_statusBar, &BottomWidget::onClickedNormal, this, &HomeWidget::onClickedNormal);
    connect(m_statusBar, &BottomWidget::onClickedNotice, this, &HomeWidget::onClickedNotice);
}

HomeWidget::~HomeWidget() = default;
