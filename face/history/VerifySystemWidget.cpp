/*
 * Builds a framed window around one search page and paints its background, a 5 pixel grey border
 * around white.
 */
#include "VerifySystemWidget.h"

#include "FaceHistorySearch.h"

#include <QPainter>

VerifySystemWidget::VerifySystemWidget(QWidget *parent)
    : FaceWindowFrame(QStringLiteral(":/toolWidget/yuan_verify"), tr("Profile"), parent)
    , m_search(new FaceHistorySearch(this))
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setPage(m_search);
}

VerifySystemWidget::~VerifySystemWidget() = default;

void VerifySystemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#dde0e0")));
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    // Later painting covers earlier painting, so the title band comes after both fills.
    paintTitleBand(painter);
}
