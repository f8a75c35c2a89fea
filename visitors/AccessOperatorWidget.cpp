/*
 * Shows two buttons, each of which opens its own application-modal dialog. Both dialogs are built
 * once with the widget, start hidden and are shown again at each click, so the register still
 * holds its last confirmed visit between uses. A confirmed pass travels from the register's
 * passSignal to this widget's own.
 */
#include "AccessOperatorWidget.h"

#include "AccessRegisterWidget.h"
#include "RefuseAccessWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

AccessOperatorWidget::AccessOperatorWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_register = new AccessRegisterWidget;
    m_register->setWindowModality(Qt::ApplicationModal);
    m_register->hide();
    m_refuse = new RefuseAccessWidget;
    m_refuse->setWindowModality(Qt::ApplicationModal);
    m_refuse->hide();

    const QString style = QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:#dce4eb}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:lightblue}");
    m_release = new QPushButton(tr("Manual release"), this);
    m_reject = new QPushButton(tr("Refuse to pass"), this);
    for (QPushButton *b : {m_release, m_reject}) {
        b->setFixedSize(140, 30);
        b->setStyleSheet(style);
    }
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch(1);
    m_layout->addWidget(m_release);
    m_layout->addStretch(1);
    m_layout->addWidget(m_reject);
    m_layout->addStretch(1);

    connect(m_release, &QPushButton::clicked, this, &AccessOperatorWidget::accessManualSlot);
    connect(m_reject, &QPushButton::clicked, this, &AccessOperatorWidget::accessRejectSlot);
    // Signal to signal: the register fills lastVisit before it emits, so a directly connected
    // listener of this widget's passSignal can already read it.
    connect(m_register, &AccessRegisterWidget::passSignal, this, &AccessOperatorWidget::passSignal);
}

AccessOperatorWidget::~AccessOperatorWidget()
{
    // The dialogs were created without a parent, so Qt's parent ownership does not delete them;
    // the buttons and the layout belong to this widget and go with it.
    delete m_register;
    delete m_refuse;
}

void AccessOperatorWidget::accessManualSlot()
{
    m_register->show();
}

void AccessOperatorWidget::accessRejectSlot()
{
    m_refuse->show();
}
