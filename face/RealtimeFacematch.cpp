/*
 * Holds the docked-or-detached flag and counts closeAllVideo() calls; no video is touched.
 */
#include "RealtimeFacematch.h"

RealtimeFacematch::RealtimeFacematch(QWidget *parent)
    : QWidget(parent)
{
}

void RealtimeFacematch::setDragout(bool dragout)
{
    m_detached = dragout;
}

void RealtimeFacematch::closeAllVideo()
{
    ++m_closeAllCount;
}
