/*
 * Lays out three buttons in a table cell and turns their clicks into signals that carry the row's
 * key. Each click passes through a slot that reads m_key at that moment, so a key changed with
 * setKey() counts from the next click without reconnecting.
 */
#include "PersonOperateButton.h"

#include "OperateButton.h"

#include <QHBoxLayout>

PersonOperateButton::PersonOperateButton(const QString &key, QWidget *parent)
    : QWidget(parent)
    , m_key(key)
    , m_layout(new QHBoxLayout(this))
    , m_delete(new OperateButton(tr("Delete"), this))
    , m_modify(new OperateButton(tr("Modify"), this))
    , m_config(new OperateButton(tr("Config"), this))
{
    m_delete->setObjectName(QStringLiteral("delete"));
    m_modify->setObjectName(QStringLiteral("modify"));
    m_config->setObjectName(QStringLiteral("config"));
    m_delete->setImage(QStringLiteral(":/resourceManage/delete"));
    m_modify->setImage(QStringLiteral(":/resourceManage/modify"));
    m_config->setImage(QStringLiteral(":/resourceManage/setting"));
    m_layout->setContentsMargins(2, 2, 2, 2);
    // A stretch on each side keeps the buttons centred, also when one is hidden.
    m_layout->addStretch();
    m_layout->addWidget(m_delete);
    m_layout->addWidget(m_modify);
    m_layout->addWidget(m_config);
    m_layout->addStretch();
    connect(m_delete, &OperateButton::clicked, this, &PersonOperateButton::deleteSlot);
    connect(m_modify, &OperateButton::clicked, this, &PersonOperateButton::modifySlot);
    connect(m_config, &OperateButton::clicked, this, &PersonOperateButton::configSlot);
}

PersonOperateButton::~PersonOperateButton() = default;

void PersonOperateButton::hideConfigButton()
{
    m_config->hide();
    // The button leaves the layout but remains a child of the cell, so configButton() stays valid.
    m_layout->removeWidget(m_config);
}

void PersonOperateButton::deleteSlot() { emit deleteClicked(m_key); }
void PersonOperateButton::modifySlot() { emit modifyClicked(m_key); }
void PersonOperateButton::configSlot() { emit configClicked(m_key); }
