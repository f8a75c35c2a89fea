#include "TvWallViewScreen.h"

#include "DecoderWndBindInfo.h"

#include <cstring>

TvWallViewScreen::TvWallViewScreen(QWidget *parent)
    : QWidget(parent)
{
}

TvWallViewScreen::~TvWallViewScreen()
{
    // The record names devices with their passwords.
    if (m_selectedBind)
        std::memset(static_cast<void *>(m_selectedBind), 0, sizeof(DecoderWndBindInfo));
    delete m_selectedBind;
}

void TvWallViewScreen::setWorkspaceState(int state)
{
    m_workspaceState = state;
}

void TvWallViewScreen::startNvdViewPlanRolling(const PlanViewDBInfo &planView, bool on)
{
    m_rollings.append({planView, on});
}

void TvWallViewScreen::getSelectedScreenBind(DecoderWndBindInfo *out) const
{
    if (out && m_selectedBind)
        std::memcpy(static_cast<void *>(out), m_selectedBind, sizeof(DecoderWndBindInfo));
}

void TvWallViewScreen::setSelectedScreenBind(const DecoderWndBindInfo &bind)
{
    if (!m_selectedBind)
        m_selectedBind = new DecoderWndBindInfo();
    std::memcpy(static_cast<void *>(m_selectedBind), &bind, sizeof(DecoderWndBindInfo));
    emit signalSyncListTable();
}

void TvWallViewScreen::onSlotRefreshTvWallStatusFunc()
{
    ++m_refreshCount;
}

void TvWallViewScreen::onSlotDoubleClickedPlayVideoFunc(PLAYDATA data)
{
    m_played.append(data);
}
