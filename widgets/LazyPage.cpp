#include "LazyPage.h"

#include <QVBoxLayout>

LazyPage::LazyPage(Factory make, QWidget *parent)
    : QWidget(parent)
    , m_make(std::move(make))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

LazyPage::~LazyPage() = default;

QWidget *LazyPage::content()
{
    if (m_content)
        return m_content;
    m_content = m_make(this);
    m_make = nullptr;
    m_layout->addWidget(m_content);
    // A page already on screen shows it now rather than on the next turn of
    // the event loop, which would draw one empty frame.
    if (isVisible())
        m_content->show();
    return m_content;
}

void LazyPage::showEvent(QShowEvent *event)
{
    content();
    QWidget::showEvent(event);
}
