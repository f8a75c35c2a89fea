#include "SingleScreen.h"

#include "NativeHandle.h"

SingleScreen::SingleScreen(QWidget *parent)
    : QWidget(parent)
{
    // The module paints into the window itself, so it needs a native one.
    setAttribute(Qt::WA_NativeWindow);
}

int SingleScreen::getWinId() const
{
    const WId id = internalWinId();
    return id ? nativeHandleFromWinId(quintptr(id)) : 0;
}

void SingleScreen::setLivePlaying(bool playing)
{
    m_bLivePlaying = playing;
    if (playing)
        show();
}

void SingleScreen::setPlayData(const PLAYDATA &data)
{
    m_playData = data;
    m_playData.nWndIndex = m_nWndIndex;
    m_playData.hWnd = getWinId();
}

void SingleScreen::getPlayData(PLAYDATA &out) const
{
    out = m_playData;
    out.nWndIndex = m_nWndIndex;
    out.hWnd = getWinId();
}
