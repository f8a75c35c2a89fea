/*
 * Builds a page with a user list and a role list as tabs and keeps a status bar at its foot. The
 * role list's change signal reloads the user list, which shows role names beside its users.
 */
#include "UserManagerTabWidget.h"

#include "RoleManagerWidget.h"
#include "TabWidget.h"
#include "UserManagerWidget.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

UserManagerTabWidget::UserManagerTabWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_tabs(new TabWidget(this, false))
    , m_users(new UserManagerWidget)
    , m_roles(new RoleManagerWidget)
    , m_outer(new QVBoxLayout(this))
{
    setTitleIcon(QStringLiteral(":/toolWidget/yuan-user"));
    setTitleText(tr("User Manage"));
    titleLabel()->setGeometry(50, 5, 130, 35);
    m_tabs->addTab(m_users, tr("User"));
    m_tabs->addTab(m_roles, tr("Role"));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(3, 3, 3, 0);
    inner->addWidget(m_tabs);
    m_outer->setSpacing(0);
    m_outer->addLayout(inner);
    setFrame(m_outer, QMargins(0, 0, 0, 0), QMargins(0, 40, 0, 0));
    connect(m_roles, &RoleManagerWidget::signalIsChange, m_users, &UserManagerWidget::freshData);
}

UserManagerTabWidget::~UserManagerTabWidget() = default;

void UserManagerTabWidget::setStatusBar(QWidget *bar)
{
    // The bar already held is turned away here, because the next lines would delete it before
    // adding it again.
    if (!bar || bar == m_statusBar)
        return;
    delete m_statusBar;
    m_statusBar = bar;
    // Appended after the tabs' layout, so it lies below them; the layout makes the page its
    // parent.
    m_outer->addWidget(bar);
}

void UserManagerTabWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintTitleBand(painter);
}
