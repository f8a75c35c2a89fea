/*
 * Keeps one value in two child widgets that share a layout, with setEditing choosing which of them
 * is visible. Text set from code and text typed by the user both pass through showValue, which
 * stores it and refreshes the label.
 */
#include "NVDEditWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QChar kMask(0x25CF);
}

NVDEditWidget::NVDEditWidget(QWidget *parent, bool password)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_password(password)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_edit);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_edit->setAlignment(Qt::AlignCenter);
    if (m_password)
        m_edit->setEchoMode(QLineEdit::Password);
    m_edit->hide();
    connect(m_edit, &QLineEdit::textChanged, this, &NVDEditWidget::onSlotChangedEdit);
}

void NVDEditWidget::showValue(const QString &text)
{
    m_value = text;
    if (m_password) {
        // One mask character stands for each character, so the label still shows the password's
        // length. The early return also keeps the plain text out of the tooltips.
        m_label->setText(QString(text.size(), kMask));
        return;
    }
    m_label->setText(text);
    m_label->setToolTip(text);
    m_edit->setToolTip(text);
}

void NVDEditWidget::setText(const QString &text)
{
    showValue(text);
    // QLineEdit emits textChanged only when its text differs, so the direct showValue call covers
    // an equal text.
    m_edit->setText(text);
}

void NVDEditWidget::onSlotChangedEdit(const QString &text)
{
    showValue(text);
}

void NVDEditWidget::setEditing(bool editing)
{
    m_editing = editing;
    m_label->setVisible(!editing);
    m_edit->setVisible(editing);
}
