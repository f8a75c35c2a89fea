/*
 * Lays out three word-and-picture buttons and turns a click on each into a signal carrying m_id.
 * OperateButton delivers its clicks queued, so the id sent is the one held when the signal goes
 * out, not the one at the mouse click.
 */
#include "OperatorGroupButton.h"

#include "OperateButton.h"

#include <QHBoxLayout>

OperatorGroupButton::OperatorGroupButton(int id, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_deleteButton(new OperateButton(tr("Delete"), this))
    , m_modifyButton(new OperateButton(tr("Modify"), this))
    , m_configButton(new OperateButton(tr("Config"), this))
    , m_id(id)
{
    m_deleteButton->setImage(QStringLiteral(":/resourceManage/delete"));
    m_modifyButton->setImage(QStringLiteral(":/resourceManage/modify"));
    m_configButton->setImage(QStringLiteral(":/resourceManage/setting"));

    m_layout->setContentsMargins(2, 2, 2, 2);
    // With an equal stretch at the other end, the buttons that are left stay centred after one is
    // hidden.
    m_layout->addStretch(1);
    m_layout->addWidget(m_deleteButton);
    m_layout->addWidget(m_modifyButton);
    m_layout->addWidget(m_configButton);
    m_layout->addStretch(1);

    connect(m_deleteButton, &OperateButton::clicked, this, &OperatorGroupButton::deleteSlot);
    connect(m_modifyButton, &OperateButton::clicked, this, &OperatorGroupButton::modifySlot);
    connect(m_configButton, &OperateButton::clicked, this, [this] { emit operatordevice(m_id); });
}

// The buttons and the layout go with the widget.
OperatorGroupButton::~OperatorGroupButton() = default;

void OperatorGroupButton::setId(int id)
{
    m_id = id;
}

void OperatorGroupButton::hideButton(OperateButton *button)
{
    // The button leaves the layout but stays a child of this widget, so its pointer remains valid
    // and it is deleted with the others.
    m_layout->removeWidget(button);
    button->hide();
}

void OperatorGroupButton::hideDeleteButton()
{
    hideButton(m_deleteButton);
}

void OperatorGroupButton::hideModifyButton()
{
    hideButton(m_modifyButton);
}

void OperatorGroupButton::hideConfigButton()
{
    hideButton(m_configButton);
}

void OperatorGroupButton::setTextColor(const QString &colour)
{
    // The QLabel selector reaches the words inside the three buttons, whose own sheets set only a
    // background. Each call replaces this widget's whole style sheet.
    setStyleSheet(QStringLiteral("QLabel{ color:%1; }").arg(colour));
}

void OperatorGroupButton::deleteSlot()
{
    emit deleteClicked(m_id);
}

void OperatorGroupButton::modifySlot()
{
    emit modifyClicked(m_id);
}
