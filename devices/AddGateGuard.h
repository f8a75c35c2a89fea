#pragma once

#include "DeviceEditDialog.h"

#include <QStringList>

class MyPushButton;
class QComboBox;
class QLineEdit;

// Adds or edits a gate terminal (device kind 4). Every test or save first
// (re)starts the face-terminal listener on the chosen local address; refused
// there, nothing is sent and nothing is saved.
class AddGateGuard : public DeviceEditDialog
{
    Q_OBJECT
public:
    static constexpr int kKind = 4;
    // The port the listener is asked for; the next nine are tried too.
    static constexpr int kListenPort = 6000;

    AddGateGuard();
    ~AddGateGuard() override;

    void setMode(int mode, int deviceId);
    void resetForm() override;
    void setFormEnabled(bool on) override;
    bool validateForm() override;
    DeviceDBInfo collectForm() const;

    // The IPv4 addresses of this computer, in the system's order; 127.0.0.1
    // alone when it has none.
    static QStringList localAddresses();

protected:
    int deviceKind() const override { return kKind; }
    void showTestAnswer(const DEVICENOTICE *notice) override;
    void clearTestAnswer() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *formLabel(const QString &text);
    QLineEdit *lineEdit(const QString &objectName);
    QComboBox *comboBox(const QString &objectName);

    QLineEdit *m_name;
    QComboBox *m_type;
    QLineEdit *m_address;
    QLineEdit *m_port;
    QComboBox *m_localAddress;
    QLineEdit *m_password;
    QLineEdit *m_serial;
    MyPushButton *m_infoButton;
    MyPushButton *m_continueButton;
    MyPushButton *m_saveButton;
    MyPushButton *m_cancelButton;
};
