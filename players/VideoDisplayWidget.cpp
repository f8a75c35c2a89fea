/*
 * Puts three video pages into one stack behind a shared close button and remembers in m_playing
 * whether one was started. A caller picks the page with setDisplayType and then starts it; neither
 * start method switches the page itself. Each page reports its stop through signalClosePlayingOk,
 * which clears m_playing. Closing stops the page on show and hides the window, so the pages live
 * on for the next use.
 */
#include "VideoDisplayWidget.h"

#include "EventDBInfo.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "FramelessDrag.h"
#include "PlayFileVideoWidget.h"
#include "ShadowMargin.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

VideoDisplayWidget::VideoDisplayWidget(QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(this))
    , m_stack(new QStackedWidget(this))
    , m_live(new EventRealvideoWidget(this))
    , m_record(new EventRecordvideoWidget(this))
    , m_file(new PlayFileVideoWidget(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // While the pop-up is visible, the application's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_TranslucentBackground, false);
    resize(640, 480);
    new FramelessDrag(this);

    m_close->setFixedSize(20, 20);
    m_close->setToolTip(tr("close"));
    m_close->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/sysButton/exit); }"
                                          "QPushButton:hover{ image:url(:/sysButton/exit-hover); }"
                                          "QPushButton:pressed{ image:url(:/sysButton/exit-pressed); }"));
    // The order of these calls has to match the Page enum, because its values are used directly as
    // stack indexes.
    m_stack->addWidget(m_live);
    m_stack->addWidget(m_record);
    m_stack->addWidget(m_file);
    m_stack->setCurrentIndex(LivePage);

    auto *title = new QHBoxLayout;
    title->setSpacing(0);
    title->setContentsMargins(10, 0, 10, 0);
    title->addStretch();
    title->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(2, 5, 2, 2);
    layout->addLayout(title);
    layout->addWidget(m_stack);

    connect(m_close, &QPushButton::clicked, this, &VideoDisplayWidget::onSlotExitDialog);
    connect(m_file, &PlayFileVideoWidget::signalUpdateList, this, &VideoDisplayWidget::signalUpdateList);
    connect(m_live, &EventRealvideoWidget::signalClosePlayingOk, this, &VideoDisplayWidget::onSlotUpdatePlayingStatus);
    connect(m_record, &EventRecordvideoWidget::signalClosePlayingOk, this,
            &VideoDisplayWidget::onSlotUpdatePlayingStatus);
    connect(m_file, &PlayFileVideoWidget::signalClosePlayingOk, this, &VideoDisplayWidget::onSlotUpdatePlayingStatus);
}

VideoDisplayWidget::~VideoDisplayWidget() = default;

int VideoDisplayWidget::currentPage() const
{
    return m_stack->currentIndex();
}

// Only the visible page changes: a page that is playing is not stopped, and m_playing keeps its
// value.
void VideoDisplayWidget::setDisplayType(int type)
{
    m_stack->setCurrentIndex(type == RecordPage || type == FilePage ? type : LivePage);
}

// The path goes in first, because onClickedPlay opens whatever file the page has stored.
void VideoDisplayWidget::playLocalFile(const QString &path)
{
    m_file->setFilePath(path);
    m_file->onClickedPlay();
    m_playing = true;
}

void VideoDisplayWidget::previewChannel(int devId, int channel)
{
    EventDBInfo info;
    info.dev = devId;
    info.chan = channel;
    m_live->setEventInfo(&info);
    m_live->openLive(devId, channel);
    m_playing = true;
}

void VideoDisplayWidget::onSlotExitDialog()
{
    // Only the page on show is stopped, so the page that was started must still be the current one
    // when the window closes. The stop comes before hide, while the video area is still visible.
    switch (m_stack->currentIndex()) {
    case LivePage:
        m_live->onClickedStop();
        break;
    case RecordPage:
        m_record->onClickedStop();
        break;
    default:
        m_file->onClickedStop();
        break;
    }
    hide();
}

void VideoDisplayWidget::onSlotUpdatePlayingStatus()
{
    m_playing = false;
}

void VideoDisplayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(5, 5, w - 10, h - 10), Qt::white);
    // A QRect made from two points includes both, so at a width of 640 the title band covers
    // columns 2 to 637 and rows 2 to 34. The line at 35 lies directly below it.
    painter.fillRect(QRect(QPoint(2, 2), QPoint(w - 3, 34)), QColor(QStringLiteral("#ebf6fb")));
    painter.setPen(QColor(QStringLiteral("#dae5ea")));
    painter.drawLine(5, 35, w - 1, 35);

    // The shadow is painted last so that it lies over the edges of the two fills.
    ShadowMargin::paintShadow(painter, size(), ShadowMargin::Picture::Soft);
}
