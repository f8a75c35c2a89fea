/*
 * Wraps the face page in the window frame: the constructor hands the page over to the frame, and
 * closing the videos is passed on to the page's grid.
 */
#include "RealtimeFacematch.h"

#include "RealTimeScreen.h"
#include "RealtimeFaceImpliment.h"

#include <QPainter>

RealtimeFacematch::RealtimeFacematch(QWidget *parent)
    : FaceWindowFrame(QStringLiteral(":/toolWidget/yuan_visitor"), tr("Face Match"), parent)
    , m_page(new RealtimeFaceImpliment(this))
{
    setPage(m_page);
}

RealtimeFacematch::~RealtimeFacematch() = default;

void RealtimeFacematch::closeAllVideo()
{
    m_page->grid()->closeAllVideoSlot();
}

void RealtimeFacematch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The white ground goes first, as it would cover the title band.
    painter.fillRect(rect(), Qt::white);
    paintTitleBand(painter);
}
