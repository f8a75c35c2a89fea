#include "MyPushButton.h"

MyPushButton::MyPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setStyleSheet(QStringLiteral(
        "QPushButton{border: 1px solid gray; border-radius:2px;}"
        "QPushButton:hover{border:1px solid #31b412;}"
        "QPushButton:pressed{color:#31b412;border:1px solid #31b412;}"));
}

MyPushButton::~MyPushButton() = default;

void MyPushButton::setDetail(int value, const KpxRecordInfo *record)
{
    m_detailValue = value;
    m_detailRecord = record;
}
