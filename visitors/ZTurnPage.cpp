/*
 * Lays two fixed-width buttons side by side and passes their clicks on as signals; it keeps no
 * page number, so the receiver must track the page and its limits.
 */
#include "ZTurnPage.h"

#include <QHBoxLayout>
#include <QPushButton>

ZTurnPage::ZTurnPage(QWidget *parent)
    : QWidget(parent)
    , m_pre(new QPushButton(tr("Pre"), this))
    , m_next(new QPushButton(tr("Next"), this))
{
    m_pre->setFixedWidth(100);
    m_next->setFixedWidth(100);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(90, 0, 90, 0);
    layout->addWidget(m_pre);
    layout->addWidget(m_next);
    connect(m_next, &QPushButton::clicked, this, &ZTurnPage::signalNextPage);
    connect(m_pre, &QPushButton::clicked, this, &ZTurnPage::signalPrePage);
}

ZTurnPage::~ZTurnPage() = default;
