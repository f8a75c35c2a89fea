#pragma once

#include <QPushButton>

// The gate-guard query pages' pass record; its fields belong to them.
struct KpxRecordInfo;

// A text button with the client's fixed gray-border look. The gate-guard
// query table also hangs a value and a record of its row on it.
class MyPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MyPushButton(const QString &text, QWidget *parent = nullptr);
    ~MyPushButton() override;

    // The record is not copied; the table that made the button keeps it alive.
    void setDetail(int value, const KpxRecordInfo *record);
    int detailValue() const { return m_detailValue; }
    const KpxRecordInfo *detailRecord() const { return m_detailRecord; }

private:
    int m_detailValue = 0;
    const KpxRecordInfo *m_detailRecord = nullptr;
};
