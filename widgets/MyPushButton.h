#pragma once

#include <QPushButton>

// A pass record of a face terminal.
struct KpxRecordInfo;

// A text button with the client's fixed gray-border look. The gate-guard
// query table also hangs the device and the pass record of its row on it.
class MyPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MyPushButton(const QString &text, QWidget *parent = nullptr);
    ~MyPushButton() override;

    // The record is not copied; the table that made the button keeps it alive.
    void setRecordInfo(int deviceId, const KpxRecordInfo *record);
    // Copies the device id and the record out; false when none was set.
    bool getRecordInfo(int *deviceId, KpxRecordInfo *record) const;

private:
    int m_deviceId = 0;
    const KpxRecordInfo *m_record = nullptr;
};
