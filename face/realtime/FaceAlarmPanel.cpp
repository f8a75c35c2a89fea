/*
 * Takes alarms in through enqueue() and turns them into widgets later, when the event loop runs
 * the zero-interval timer. buildSlice() works the queue off from the front through the subclass's
 * build() and restarts the timer while entries remain; flushPending() does the same in one go. The
 * constructor ends the inner layout with a stretch, and subclasses insert their widgets before it.
 */
#include "FaceAlarmPanel.h"

#include "FacePanelStyle.h"
#include "Label.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

FaceAlarmPanel::FaceAlarmPanel(const QString &title, bool vertical, int capacity, QWidget *parent)
    : QWidget(parent)
    , m_vertical(vertical)
    , m_capacity(capacity)
    , m_header(new Label(title, this))
    , m_pause(new QCheckBox(tr("Pause Receive"), this))
    , m_scroll(new QScrollArea(this))
    , m_inner(new QWidget)
    , m_innerLayout(new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, m_inner))
    , m_build(new QTimer(this))
{
    setFont(FacePanelStyle::font());
    m_header->setFixedSize(120, 22);
    m_header->setAlignment(Qt::AlignCenter);
    m_pause->setObjectName(QStringLiteral("pause"));
    FacePanelStyle::styleCheckBox(m_pause);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    if (vertical) {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        m_scroll->setBackgroundRole(QPalette::Light);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    scrollBar()->setStyleSheet(FacePanelStyle::scrollBarStyle(vertical));
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch has to stay the last item: it takes up the spare room, so that a few entries
    // pack to the top or the left.
    m_innerLayout->addStretch();
    m_scroll->setWidget(m_inner);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_header);
    header->addStretch();
    header->addWidget(m_pause);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_scroll);

    m_build->setSingleShot(true);
    m_build->setInterval(0);
    connect(m_build, &QTimer::timeout, this, &FaceAlarmPanel::buildSlice);
}

FaceAlarmPanel::~FaceAlarmPanel() = default;

QScrollBar *FaceAlarmPanel::scrollBar() const
{
    return m_vertical ? m_scroll->verticalScrollBar() : m_scroll->horizontalScrollBar();
}

void FaceAlarmPanel::enqueue(const FaceAlarmEntry &alarm)
{
    // Pausing stops new alarms only; those already queued are still built.
    if (m_pause->checkState() == Qt::Checked)
        return;
    m_pending.append(alarm);
    // Older queued entries would be replaced before anyone saw them.
    while (m_pending.size() > m_capacity)
        m_pending.removeFirst();
    if (!m_build->isActive())
        m_build->start();
}

void FaceAlarmPanel::flushPending()
{
    // The loop leaves nothing to build, so the waiting slice is called off first.
    m_build->stop();
    while (!m_pending.isEmpty())
        build(m_pending.takeFirst());
}

void FaceAlarmPanel::buildSlice()
{
    QElapsedTimer slice;
    slice.start();
    // The clock is read between builds, so one slow entry can run past the 8 ms; the rest then
    // wait for the next slice.
    while (!m_pending.isEmpty() && slice.elapsed() < kSliceMs)
        build(m_pending.takeFirst());
    if (!m_pending.isEmpty())
        m_build->start();
}
