#pragma once

#include "ShadowPop.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Creates the first account when the user store holds no user: the role
// "Administrator" with every right and a user of that role.
class FirstRun : public ShadowPop
{
    Q_OBJECT
public:
    explicit FirstRun(QWidget *parent = nullptr);
    ~FirstRun() override;

    // Start-up's first step: runs the dialog modally when the store has no
    // user. False when the operator closed it instead, which also asked the
    // application to quit with code 0, or when "db_log.db" exists but cannot
    // be read, which is reported and leaves the file alone; start-up then ends.
    static bool runWhenNoUser();

public slots:
    void onConfirmClicked();

private slots:
    void onQuit();

private:
    QGridLayout *m_layout;
    QLabel *m_nameLabel;
    QLabel *m_passwordLabel;
    QLabel *m_confirmLabel;
    QLabel *m_introLabel;
    QLineEdit *m_nameEdit;
    QLineEdit *m_passwordEdit;
    QLineEdit *m_confirmEdit;
    QPushButton *m_confirmButton;
};
