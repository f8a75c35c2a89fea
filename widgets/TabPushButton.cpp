/*
 * Turns a click into signalSelected() with the index held at that moment.
 */
#include "TabPushButton.h"

TabPushButton::TabPushButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit signalSelected(m_index); });
}

TabPushButton::~TabPushButton() = default;
