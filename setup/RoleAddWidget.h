#pragma once

#include "EditorDialog.h"
#include "RoleDBInfo.h"

class PermissionTree;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a role (a record with id 0) or changes one: name, menu rights, mark.
// Saving a changed role gives its mask to every user of the role. exec()
// gives 1 after every completed add or change, 0 after Cancel or close.
class RoleAddWidget : public EditorDialog
{
    Q_OBJECT
public:
    // The first role keeps user management, so that someone can always reach it.
    static constexpr int kAdministratorRole = 1;

    explicit RoleAddWidget(QWidget *parent = nullptr);
    ~RoleAddWidget() override;

    void setRole(const RoleDBInfo &role);
    int editMode() const { return m_mode; }
    PermissionTree *permissionTree() const { return m_tree; }

public slots:
    void translateLanguage();
    void onClickedSaveUser();
    void onClickedCancel();
    void onClickedShowChanTree(int type);
    void onSlotCheckText(const QString &text);

private:
    void refreshLoggedInRights(int roleId, int right);

    RoleDBInfo m_role;
    int m_mode = 0;
    QLabel *m_nameLabel;
    QLabel *m_rightLabel;
    QLabel *m_markLabel;
    QLineEdit *m_nameEdit;
    PermissionTree *m_tree;
    QLineEdit *m_markEdit;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
};
