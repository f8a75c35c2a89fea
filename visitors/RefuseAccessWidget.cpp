/*
 * Builds a dialog for a refusal reason and handles its two buttons. Both hide the dialog and empty
 * the text so that it can be shown again; only OK emits refuseSignal first.
 */
#include "RefuseAccessWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

RefuseAccessWidget::RefuseAccessWidget(QWidget *parent)
    : VisitorDialogBase(tr("Refuse Pass"), QSize(300, 225), parent)
{
    auto *caption = new QLabel(tr("Refuse Reason:"), this);
    caption->setObjectName(QStringLiteral("m_refuseReason_label"));
    caption->setFont(m_font);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Applies the style before sizeHint() is read, so a longer translation widens the caption
    // beyond 100.
    caption->ensurePolished();
    caption->setGeometry(20, 50, qMax(100, caption->sizeHint().width()), 22);
    m_reason = new QTextEdit(this);
    m_reason->setAcceptRichText(false);
    m_reason->setStyleSheet(
        QStringLiteral("border-style:solid;border-width:1px;border-color:lightgray;border-radius:1px;"));
    m_reason->setGeometry(20, 80, 260, 80);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setStyleSheet(buttonStyle());
    // At a width of 300, Cancel covers 75 to 140 and OK 160 to 225, which centres the pair.
    m_cancel->setGeometry(width() / 2 - 75, 180, 65, 23);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setStyleSheet(buttonStyle());
    m_ok->setGeometry(m_cancel->x() + 85, 180, 65, 23);
    connect(m_cancel, &QPushButton::clicked, this, &RefuseAccessWidget::cancelSlot);
    connect(m_ok, &QPushButton::clicked, this, &RefuseAccessWidget::okSlot);
}

void RefuseAccessWidget::okSlot()
{
    // The signal carries no text, so a listener has to read reasonEdit() before it is cleared
    // below.
    emit refuseSignal();
    hide();
    m_reason->clear();
}

void RefuseAccessWidget::cancelSlot()
{
    hide();
    m_reason->clear();
}
