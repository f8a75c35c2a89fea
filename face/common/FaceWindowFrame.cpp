/*
 * Sets up a DetachablePage with a page layout, icon and title; the 45-pixel top margin, against 5
 * elsewhere, leaves room for the title band over the page.
 */
#include "FaceWindowFrame.h"

#include <QLabel>
#include <QVBoxLayout>

FaceWindowFrame::FaceWindowFrame(const QString &icon, const QString &title, QWidget *parent)
    : DetachablePage(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(0);
    setTitleIcon(icon);
    setTitleText(title);
    titleLabel()->setGeometry(50, 5, 110, 35);
    setClosesItself(false);
    setFrame(m_layout, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));
}

FaceWindowFrame::~FaceWindowFrame() = default;

void FaceWindowFrame::setPage(QWidget *page)
{
    m_layout->addWidget(page);
}
