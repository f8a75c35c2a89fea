#pragma once

#include "DeviceEditDialog.h"

class MyPushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Adds or edits an encoder, a network video decoder or a face-match box. Kept
// hidden by its list and reused for every show; each show goes through
// setMode, which resets it. Return saves; Escape does not close it.
class AddDevicePage : public DeviceEditDialog
{
    Q_OBJECT
public:
    AddDevicePage();
    ~AddDevicePage() override;

    // 1 encoder, 2 decoder, 3 face-match box: the layout of the kind.
    void setDeviceType(int kind);
    int deviceType() const { return m_kind; }
    void setMode(int mode, int deviceId);
    void resetForm() override;
    void setFormEnabled(bool on) override;
    bool validateForm() override;
    // The record the form describes; fields it does not name are 0 or empty.
    DeviceDBInfo collectForm() const;

public slots:
    void slotAddStyleChanged(int index);
    void slotManufactoryChanged(int index);

protected:
    int deviceKind() const override { return m_kind; }
    int newDeviceGroup(CDevManager *devices) override;
    void showTestAnswer(const DEVICENOTICE *notice) override;
    void clearTestAnswer() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *rowLabel(const QString &text);
    QLabel *mark(bool required);
    QLineEdit *lineEdit(const QString &objectName);
    QComboBox *comboBox(const QString &objectName, const char *style);
    void buildLayout();
    // The login style as the rules of a common login read it: decoders have none.
    int loginStyle() const;

    int m_kind = 0;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_styleLabel;
    QComboBox *m_style;
    QLabel *m_addressLabel;
    QLineEdit *m_address;
    QLabel *m_portLabel;
    QLineEdit *m_port;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QLabel *m_manufacturerLabel;
    QComboBox *m_manufacturer;
    QLabel *m_manufacturerMark;
    MyPushButton *m_infoButton;
    QLabel *m_deviceStyleLabel;
    QComboBox *m_deviceStyle;
    QLabel *m_serialLabel;
    QLineEdit *m_serial;
    QLabel *m_videoInLabel;
    QLineEdit *m_videoIn;
    QLabel *m_alarmInLabel;
    QLineEdit *m_alarmIn;
    QLabel *m_alarmOutLabel;
    QLineEdit *m_alarmOut;
    QLabel *m_codeLabel;
    QLineEdit *m_code;
    QCheckBox *m_groupByDevice;
    QCheckBox *m_saveAlarmVideo;
    MyPushButton *m_continueButton;
    MyPushButton *m_saveButton;
    MyPushButton *m_cancelButton;
    QList<QLabel *> m_marks;
};
