#pragma once

#include "SlaveUserDBInfo.h"

#include <QWidget>

class QPushButton;
class SlaveDraft;
class SlaveSetUserTable;

// The wizard's user page: the accounts the client creates on the
// sub-station, and "Add User", kept in the wizard's draft.
class SlaveSetUser : public QWidget
{
    Q_OBJECT
public:
    explicit SlaveSetUser(SlaveDraft *draft, QWidget *parent = nullptr);
    ~SlaveSetUser() override;

    SlaveSetUserTable *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }

public slots:
    void onAddUserClicked();
    void onUserSaved();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SlaveDraft *m_draft;
    SlaveUserDBInfo m_buffer;
    SlaveSetUserTable *m_table;
    QPushButton *m_add;
};
