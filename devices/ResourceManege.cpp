#include "ResourceManege.h"

ResourceManege::ResourceManege(QWidget *parent)
    : QWidget(parent)
{
}

void ResourceManege::setDetached()
{
    m_detached = true;
}

void ResourceManege::setDocked()
{
    m_detached = false;
}

void ResourceManege::selectAllOnlineDevices(bool checked)
{
    m_allSelected = checked;
}

void ResourceManege::resetPages()
{
    ++m_resetCount;
}
