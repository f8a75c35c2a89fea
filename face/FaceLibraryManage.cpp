/*
 * Counts the calls to resetWidget in an otherwise empty tab.
 */
#include "FaceLibraryManage.h"

FaceLibraryManage::FaceLibraryManage(QWidget *parent)
    : QWidget(parent)
{
}

void FaceLibraryManage::resetWidget()
{
    ++m_resets;
}
