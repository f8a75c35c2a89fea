#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class SlaveDraft;
struct SlaveDBInfo;

// The wizard's device page: name, address, port and account of the
// sub-station, and a test login ("Signin device") under its ID. It reads
// and fills the wizard's draft, which outlives it.
class SlaveInfo : public QWidget
{
    Q_OBJECT
public:
    explicit SlaveInfo(SlaveDraft *draft, QWidget *parent = nullptr);
    ~SlaveInfo() override;

    // Checks the form and fills the record; the first failure is told and
    // gives false. In modify mode an empty password keeps the record's.
    bool readForm(SlaveDBInfo &slave);
    // The text a failed login shows.
    static QString loginFailureText(int result);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *ipEdit() const { return m_ip; }
    QLineEdit *portEdit() const { return m_port; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *remarkEdit() const { return m_remark; }
    QLabel *resultLabel() const { return m_result; }
    QPushButton *signinButton() const { return m_signin; }

signals:
    void signalLogin();

public slots:
    void onSigninClicked();
    void onDeviceNotice(void *notice);

private:
    SlaveDraft *m_draft;
    QLineEdit *m_name;
    QLineEdit *m_ip;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_remark;
    QLabel *m_result;
    QPushButton *m_signin;
};
