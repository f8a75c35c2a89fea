#pragma once

#include "DetachablePage.h"

class RoleManagerWidget;
class TabWidget;
class UserManagerWidget;
class QVBoxLayout;

// The user management window: the "User" and "Role" tabs over the alarm
// status bar that the main window hands in. Opened only with right 0x800.
class UserManagerTabWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit UserManagerTabWidget(QWidget *parent = nullptr);
    ~UserManagerTabWidget() override;

    // Takes the status bar into the page's foot; the caller connects it.
    void setStatusBar(QWidget *bar);
    QWidget *statusBar() const { return m_statusBar; }
    TabWidget *tabWidget() const { return m_tabs; }
    UserManagerWidget *userList() const { return m_users; }
    RoleManagerWidget *roleList() const { return m_roles; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TabWidget *m_tabs;
    UserManagerWidget *m_users;
    RoleManagerWidget *m_roles;
    QVBoxLayout *m_outer;
    QWidget *m_statusBar = nullptr;
};
