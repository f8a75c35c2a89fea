#pragma once

#include "AccountListWidget.h"
#include "UserDBInfo.h"

#include <map>

class UserAddWidget;

// The "User" tab: every user of the user store with role, status and mark;
// adds and changes users through the user editor and deletes them.
class UserManagerWidget : public AccountListWidget
{
    Q_OBJECT
public:
    explicit UserManagerWidget(QWidget *parent = nullptr);
    ~UserManagerWidget() override;

    UserAddWidget *editor() const { return m_editor; }

public slots:
    void freshData() override;
    void onClickedAddUser();
    void modifySelectRow(int row) override;
    void deleteSelectRow(int row) override;

private:
    UserAddWidget *m_editor;
    std::map<int, UserDBInfo> m_rows;
};
