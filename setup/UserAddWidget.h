#pragma once

#include "EditorDialog.h"
#include "UserDBInfo.h"

class PermissionTree;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a user (a record with id 0) or changes one: name, password, role,
// "Multiplex", menu rights bounded by the role, and a mark. exec() gives 1
// after every completed add or change, 0 after Cancel or close.
class UserAddWidget : public EditorDialog
{
    Q_OBJECT
public:
    explicit UserAddWidget(QWidget *parent = nullptr);
    ~UserAddWidget() override;

    void setUser(const UserDBInfo &user);
    int editMode() const { return m_mode; }
    PermissionTree *permissionTree() const { return m_tree; }

public slots:
    void translateLanguage();
    void onClickedSaveUser();
    void onClickedCancel();
    void onIndexChanged(int index);
    void onClickedShowChanTree(int type);

private slots:
    void onSlotCheckText(const QString &text);

private:
    void loadRoles();

    UserDBInfo m_user;
    int m_mode = 0;
    QLabel *m_nameLabel;
    QLabel *m_passwordLabel;
    QLabel *m_roleLabel;
    QLabel *m_rightLabel;
    QLabel *m_markLabel;
    QLineEdit *m_nameEdit;
    QLineEdit *m_passwordEdit;
    QComboBox *m_roleBox;
    QCheckBox *m_multiplexBox;
    PermissionTree *m_tree;
    QLineEdit *m_markEdit;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
};
