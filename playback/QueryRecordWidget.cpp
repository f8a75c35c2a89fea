/*
 * Wraps the playback page in a frame that works docked or as a window of its own. setDocked and
 * setDetached only set a flag; layoutTitleBar then shows or hides the title parts and the bottom
 * bar, and runs again at each resize. The title parts are placed by hand above the layout, which
 * holds the page and, when detached, the bottom bar. Close and return only reset the maximise
 * state and emit a signal, leaving the actual move to whoever is connected.
 */
#include "QueryRecordWidget.h"

#include "PlaybackWidget.h"
#include "PushButton.h"
#include "RealTimeMonitor.h"
#include "TabWidget.h"
#include "Theme.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
bool defaultSkin()
{
    // Without a theme object the default pictures are used.
    return !Theme::instance() || Theme::instance()->isDefaultSkin();
}
} // namespace

QueryRecordWidget::QueryRecordWidget(QWidget *parent)
    : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::FramelessWindowHint | Qt::SubWindow);

    m_icon = new QLabel(this);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-playback"))
                          .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_icon->setGeometry(5, 5, 30, 30);
    m_title = new QLabel(tr("Playback"), this);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setFixedSize(110, 35);
    m_title->move(50, 5);
    m_return = new PushButton(this);
    m_return->setToolTip(tr("Return"));
    m_max = new PushButton(this);
    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    // Sets the pictures of the return and maximise buttons, so both must exist by now.
    onSlotChangedSkin(defaultSkin());
    showMaxPicture();

    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(4, 4, 4, 4);
    contentLayout->setSpacing(0);
    m_playback = new PlaybackWidget(content);
    contentLayout->addWidget(m_playback);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->addWidget(content);

    connect(m_close, &QPushButton::clicked, this, &QueryRecordWidget::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &QueryRecordWidget::minAndMaxClicked);
    connect(m_return, &QPushButton::clicked, this, &QueryRecordWidget::returnToParentSlot);
    if (Theme::instance())
        connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &QueryRecordWidget::onSlotChangedSkin);
    // Needs m_layout and all the title parts. As m_detached starts out false, the page begins
    // docked with its title parts hidden.
    layoutTitleBar();
}

void QueryRecordWidget::setBottomWidget(QWidget *bar)
{
    m_bottom = bar;
    // A null bar is accepted and means there is none. Changing the parent hides a widget, so
    // layoutTitleBar has to show it again when the page is detached.
    if (m_bottom)
        m_bottom->setParent(this);
    layoutTitleBar();
}

void QueryRecordWidget::showMaxPicture()
{
    m_max->setPicName(defaultSkin() ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void QueryRecordWidget::closeClicked()
{
    m_maximised = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    emit closeWindow();
}

void QueryRecordWidget::minAndMaxClicked()
{
    // The flag decides, not the real window state, so each path that leaves full screen has to
    // reset it, as close and return do.
    if (m_maximised) {
        showMaxPicture();
        showNormal();
    } else {
        m_max->setPicName(defaultSkin() ? QStringLiteral(":/sysButton/restore")
                                        : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
    }
    m_maximised = !m_maximised;
}

void QueryRecordWidget::returnToParentSlot()
{
    m_maximised = false;
    showMaxPicture();
    emit returnToWidget();
}

void QueryRecordWidget::onSlotChangedSkin(bool isDefault)
{
    m_return->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                   : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_max->setPicName(isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
}

void QueryRecordWidget::resetRealControlBar()
{
    // Only the first tab's progress is reset; on another tab the call does nothing.
    if (m_playback->tabs()->currentIndex() == 0)
        m_playback->monitor()->setProgressValue(0);
}

void QueryRecordWidget::setDocked()
{
    m_detached = false;
    layoutTitleBar();
}

void QueryRecordWidget::setDetached()
{
    m_detached = true;
    layoutTitleBar();
}

void QueryRecordWidget::resetPlayback(bool stopAll)
{
    m_playback->resetPage(stopAll);
}

void QueryRecordWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    // The buttons are outside the layout and would otherwise stay at their old place when the
    // width changes.
    layoutTitleBar();
}

void QueryRecordWidget::layoutTitleBar()
{
    const QList<QWidget *> titleParts{m_icon, m_title, m_return, m_max, m_close};
    if (!m_detached) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        if (m_bottom) {
            // Leaving the layout does not hide the bar, which is still a child of this window, so
            // it is hidden as well.
            m_layout->removeWidget(m_bottom);
            m_bottom->hide();
        }
        for (QWidget *part : titleParts)
            part->hide();
        return;
    }
    // The top 40 pixels are kept free for the title parts, which the layout knows nothing about.
    m_layout->setContentsMargins(0, 40, 0, 0);
    if (m_bottom) {
        // This runs at every resize, so the bar is added only if the layout does not hold it yet.
        if (m_layout->indexOf(m_bottom) < 0)
            m_layout->addWidget(m_bottom);
        m_bottom->show();
    }
    // Works from the right edge inwards: at a width of 800 with buttons 30 wide, close lands at
    // 770, maximise at 740 and return at 710.
    int right = width();
    for (PushButton *button : {m_close, m_max, m_return}) {
        right -= button->width();
        button->move(right, 0);
    }
    for (QWidget *part : titleParts) {
        part->show();
        // Raised so that the content widget cannot cover them.
        part->raise();
    }
}
