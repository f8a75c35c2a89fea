#include "PlaybackWidget.h"

QPointer<PlaybackWidget> PlaybackWidget::s_page;

PlaybackWidget::PlaybackWidget(QWidget *parent)
    : QWidget(parent)
{
    s_page = this;
}

PlaybackWidget::~PlaybackWidget() = default;

void PlaybackWidget::getWindowChannel(int window, int &devId, int &channel)
{
    const QPair<int, int> bound = s_page ? s_page->m_windowChannels.value(window) : QPair<int, int>();
    devId = bound.first;
    channel = bound.second;
}

void PlaybackWidget::setWindowChannel(int window, int devId, int channel)
{
    m_windowChannels.insert(window, qMakePair(devId, channel));
}
