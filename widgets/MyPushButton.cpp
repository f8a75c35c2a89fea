/*
 * Gives a text button its fixed style sheet and lets it carry a device id with a pointer to a
 * record. The record is read only when getRecordInfo copies it, so it must still exist then.
 */
#include "MyPushButton.h"

#include "FerolaSDK.h"

#include <cstring>

MyPushButton::MyPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setStyleSheet(QStringLiteral(
        "QPushButton{border: 1px solid gray; border-radius:2px; padding:0px 4px;}"
        "QPushButton:hover{border:1px solid #31b412;}"
        "QPushButton:pressed{color:#24860d;border:1px solid #31b412;}"));
}

MyPushButton::~MyPushButton() = default;

void MyPushButton::setRecordInfo(int deviceId, const KpxRecordInfo *record)
{
    m_deviceId = deviceId;
    m_record = record;
}

bool MyPushButton::getRecordInfo(int *deviceId, KpxRecordInfo *record) const
{
    // On failure neither output is touched.
    if (!m_record || !deviceId || !record)
        return false;
    *deviceId = m_deviceId;
    std::memcpy(record, m_record, sizeof *record);
    return true;
}
