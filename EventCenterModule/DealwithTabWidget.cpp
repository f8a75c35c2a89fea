/*
 * Builds a dialog of three tabs around m_event, its own copy of one event. setEventInfo fills the
 * copy and the form; the video pages are given the event when their tab opens, and a change notice
 * with the same id refreshes the copy. Switching tabs also starts and stops the videos, so that
 * the page being left does not play on. Leaving the dialog stops both videos, returns to the first
 * tab and hides the window, which keeps it ready for the next event.
 */
#include "DealwithTabWidget.h"

#include "CCommon.h"
#include "EventDealwithWidget.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "ShadowMargin.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const kTabLook =
    "QTabWidget::tab-bar{ alignment:left; }"
    "QTabBar::tab{ min-width:96px; min-height:30px; background:#f2f6fc; color:#4f5a5e; }"
    "QTabBar::tab:selected{ background:#ffffff; color:#32B334; border-top:2px solid #32B334; }"
    "QTabBar::tab:!selected{ background:#ecf5fb; border-bottom:1px solid #dce4eb; }"
    "QTabWidget::pane{ border-top:1px solid #dce4eb; margin-top:-1px; padding:1px; }";

// Both paths go in with one arg call, so a place mark inside the first cannot be filled with the
// second.
QString pictureButtonLook(const QString &normal, const QString &active)
{
    return QStringLiteral("QPushButton{ background:transparent; border:none; image:url(%1); }"
                          "QPushButton:hover, QPushButton:pressed{ image:url(%2); }")
        .arg(normal, active);
}

QPushButton *titleButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(20, 20);
    // A click leaves the keyboard focus where it was, for example in a field of the form.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DealwithTabWidget::DealwithTabWidget(QWidget *parent)
    : QWidget(parent)
    , m_fullScreen(titleButton(this))
    , m_exit(titleButton(this))
    , m_title(new QLabel(tr("Event Handling"), this))
    , m_tabs(new QTabWidget(this))
    , m_form(new EventDealwithWidget(this))
    , m_realPage(new EventRealvideoWidget(this))
    , m_recordPage(new EventRecordvideoWidget(this))
{
    m_event.init();
    setMinimumSize(640, 480);
    // With these flags the dialog is a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowModality(Qt::ApplicationModal);

    setFullScreenPicture(false);
    m_exit->setStyleSheet(pictureButtonLook(QStringLiteral(":/sysButton/exit"),
                                            QStringLiteral(":/sysButton/exit-pressed")));
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(8, 8, 8, 8);
    // The band names the dialog, dark on its light blue.
    setWindowTitle(m_title->text());
    m_title->setStyleSheet(QStringLiteral("QLabel{ color:#434343; font-size:14px; background:transparent; }"));
    top->addWidget(m_title);
    top->addStretch();
    top->addWidget(m_fullScreen);
    top->addWidget(m_exit);

    m_tabs->setContentsMargins(0, 0, 0, 0);
    m_tabs->setStyleSheet(QLatin1String(kTabLook));
    // The order is fixed: onSlotChangedTabIndex and onExitDealwith rely on the indexes 0, 1 and 2.
    m_tabs->addTab(m_form, tr("Handle"));
    m_tabs->addTab(m_realPage, tr("Monitor"));
    m_tabs->addTab(m_recordPage, tr("Record"));

    auto *main = new QVBoxLayout(this);
    main->setSpacing(1);
    // The same 3 px edge that paintEvent leaves to the shadow.
    main->setContentsMargins(3, 3, 3, 3);
    main->addLayout(top);
    main->addWidget(m_tabs);

    connect(m_fullScreen, &QPushButton::clicked, this, &DealwithTabWidget::onSlotMaxMinScreenFunc);
    connect(m_exit, &QPushButton::clicked, this, &DealwithTabWidget::onExitDealwith);
    connect(m_form, &EventDealwithWidget::closeMe, this, &DealwithTabWidget::onExitDealwith);
    // Connected after the tabs are in, because adding the first one already emits currentChanged
    // and would run the slot before an event is set.
    connect(m_tabs, &QTabWidget::currentChanged, this, &DealwithTabWidget::onSlotChangedTabIndex);
    connect(CCommon::instance(), &CCommon::signalEventChanged, this, &DealwithTabWidget::onEventChanged);
}

void DealwithTabWidget::setEventInfo(const EventDBInfo *info)
{
    if (!info)
        return;
    m_event = *info;
    m_form->setEventInfo(&m_event);
}

// A disposal or a raised level stored from the form is what the other tabs
// and the next return to "Handle" must show.
void DealwithTabWidget::onEventChanged(const EventDBInfo &info)
{
    // Events without a stored id cannot be told apart by it, so they match nothing.
    if (info.id <= 0 || info.id != m_event.id)
        return;
    // The channel number the dialog was given outlasts the one in the notice.
    const int chan = m_event.chan;
    m_event = info;
    m_event.chan = chan;
}

void DealwithTabWidget::setFullScreenPicture(bool fullScreen)
{
    // The picture shows what a click will do, not the present state, and stays the same under the
    // pointer.
    const QString picture = fullScreen ? QStringLiteral(":/singleScreen/normalize")
                                       : QStringLiteral(":/singleScreen/fullscreen");
    m_fullScreen->setStyleSheet(pictureButtonLook(picture, picture));
}

void DealwithTabWidget::onSlotChangedTabIndex(int index)
{
    switch (index) {
    case 0:
        // The operator's input survives a look at the video tabs.
        m_form->setEventInfo(&m_event, true);
        m_realPage->onClickedStop();
        m_recordPage->onClickedStop();
        break;
    case 1:
        m_realPage->setEventInfo(&m_event);
        m_realPage->onClickedPlay();
        m_recordPage->onClickedStop();
        break;
    case 2:
        // Playing starts with the control bar's play button.
        m_recordPage->setEventInfo(&m_event);
        m_realPage->onClickedStop();
        break;
    default:
        break;
    }
}

void DealwithTabWidget::onExitDealwith()
{
    m_realPage->onClickedStop();
    m_recordPage->onClickedStop();
    // Emits currentChanged only if another tab was open, so the stops above cannot be left to
    // onSlotChangedTabIndex.
    m_tabs->setCurrentIndex(0);
    // Leaves full screen so that the next event opens at normal size. showNormal also makes the
    // window visible, hence hide comes after it.
    showNormal();
    hide();
    setFullScreenPicture(false);
}

void DealwithTabWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        onExitDealwith();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DealwithTabWidget::onSlotMaxMinScreenFunc()
{
    if (isFullScreen()) {
        showNormal();
        setFullScreenPicture(false);
    } else {
        showFullScreen();
        setFullScreenPicture(true);
    }
}

void DealwithTabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    ShadowMargin::paintShadow(painter, size(), ShadowMargin::Picture::Soft);
    painter.fillRect(rect().adjusted(3, 3, -3, -3), Qt::white);
    // A QRect built from two corners includes both: the band fills rows 3 to 35 and the line below
    // closes it at row 36.
    painter.fillRect(QRect(QPoint(3, 3), QPoint(w - 4, 35)), QColor(0xeb, 0xf6, 0xfb));
    painter.setPen(QColor(0xda, 0xe5, 0xea));
    painter.drawLine(3, 36, w - 4, 36);
}
