#pragma once

#include "AccountListWidget.h"
#include "RoleDBInfo.h"

#include <map>

class RoleAddWidget;

// The "Role" tab: every role with its mark; adds and changes roles through
// the role editor and deletes roles that no user holds.
class RoleManagerWidget : public AccountListWidget
{
    Q_OBJECT
public:
    explicit RoleManagerWidget(QWidget *parent = nullptr);
    ~RoleManagerWidget() override;

    RoleAddWidget *editor() const { return m_editor; }
    void freshData() override;

signals:
    // Roles may have changed: names and rights shown elsewhere are stale.
    void signalIsChange();

public slots:
    void onClickedAddRole();
    void modifySelectRow(int row) override;
    void deleteSelectRow(int row) override;

private:
    RoleAddWidget *m_editor;
    std::map<int, RoleDBInfo> m_rows;
};
