#include "GateGuardWidget.h"

#include "GateGuardQuery.h"
#include "GateGuardRealtime.h"
#include "LazyPage.h"
#include "TabWidget.h"
#include "Theme.h"
#include "UserRights.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

GateGuardWidget::GateGuardWidget(QWidget *parent)
    : DetachablePage(parent)
{
    // Its size comes from the page stack or the window it runs in.
    setMinimumSize(0, 0);
    setTitleIcon(QStringLiteral(":/toolWidget/yuan_gateguard"));
    setTitleText(tr("Gate Guard"));
    titleLabel()->setGeometry(50, 5, 150, 35);
    // The main window puts the page away when it is closed.
    setClosesItself(false);

    // The real-time tab follows the terminals' pass records while hidden;
    // the query tab only asks a terminal when the operator searches, so it is
    // made when first shown.
    m_tabs = new TabWidget(this);
    m_realtime = new GateGuardRealtime(m_tabs->pageParent());
    m_query = new LazyPage([](QWidget *parent) { return new GateGuardQuery(parent); }, m_tabs->pageParent());
    m_tabs->addTab(m_realtime, tr("GateGuard Realtime"));
    m_tabs->addTab(m_query, tr("GateGuard Query"));
    m_tabs->setEnabled(UserRights::granted(UserRights::kAlarmManage));

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tabs);
    setFrame(m_layout, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));

    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &GateGuardWidget::changedSkinSlot);
}

GateGuardWidget::~GateGuardWidget() = default;

GateGuardQuery *GateGuardWidget::queryPage()
{
    return static_cast<GateGuardQuery *>(m_query->content());
}

void GateGuardWidget::changedSkinSlot(bool bDefault)
{
    Q_UNUSED(bDefault);
    update();
}

void GateGuardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFramedPage(painter, true);
}

// The right is the logged-in user's, which can change while the program runs.
void GateGuardWidget::showEvent(QShowEvent *event)
{
    m_tabs->setEnabled(UserRights::granted(UserRights::kAlarmManage));
    DetachablePage::showEvent(event);
}
