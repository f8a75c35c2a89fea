/*
 * Builds the main window's top bar and keeps its look in step with the skin. The constructor
 * applies the saved skin, sets the matching pictures, then creates the page buttons, lays
 * everything out, sets the texts and connects the signals. Most system buttons are simply passed
 * on as signals; the skin and maximize buttons are handled here first. Later skin changes arrive
 * through Theme and swap the logo, button pictures and background, while a resize lays the tabs
 * out again.
 */
#include "TitleWidget.h"

#include "PushButton.h"
#include "SkinChooseWidget.h"
#include "Theme.h"
#include "ToolButton.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    // The bar is as tall as its background picture; if that resource failed to load, the height
    // would be 0.
    setFixedHeight(QPixmap(QStringLiteral(":/background/top_bg_content")).height());

    m_tabFont = QFont(QStringLiteral("微软雅黑"));
    m_tabFont.setPixelSize(14);
    m_tabFont.setWeight(75);
    m_smallFont = QFont(QStringLiteral("微软雅黑"));
    m_smallFont.setPixelSize(12);
    m_smallFont.setWeight(50);

    m_spacer = new QSpacerItem(10, 100, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_menu = new QMenu(this);
    // The chooser and its pictures are made when first opened.
    SkinChooseWidget::applySavedSkin();

    m_skinButton = new PushButton(this);
    m_userButton = new PushButton(this);
    m_lockButton = new PushButton(this);
    m_helpButton = new PushButton(this);
    m_minButton = new PushButton(this);
    m_maxButton = new PushButton(this);
    m_closeButton = new PushButton(this);
    m_skinButton->setObjectName(QStringLiteral("skinButton"));
    m_userButton->setObjectName(QStringLiteral("userButton"));
    m_lockButton->setObjectName(QStringLiteral("lockButton"));
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_minButton->setObjectName(QStringLiteral("minButton"));
    m_maxButton->setObjectName(QStringLiteral("maxButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_userButton->installEventFilter(this);
    m_lockButton->installEventFilter(this);

    // The theme is read after applySavedSkin() and before connectAll() listens for skin changes,
    // so the first logo and button pictures have to be set here directly.
    Theme *theme = Theme::instance();
    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setFixedSize(138, 56);
    m_logoLabel->setPixmap(theme->logo(true));
    if (!theme->isDefaultSkin())
        m_logoLabel->setPixmap(theme->logo(false));
    applySystemPictures(theme->isDefaultSkin());

    // Must come first: the three calls below use the page buttons, the more button and the list of
    // open tabs.
    createPageButtons();
    createLayouts();
    translateLanguage();
    connectAll();
}

// The layouts are freed by QWidget's destructor, after this body, so m_leftLayout can still be
// asked. A layout deletes the items it holds, so deleting the spacer here while it is in the
// layout would free it twice.
TitleWidget::~TitleWidget()
{
    // Owned by the left layout only while tabs overflow.
    if (m_leftLayout->indexOf(m_spacer) < 0)
        delete m_spacer;
}

void TitleWidget::createLayouts()
{
    // Created without a parent; adding it to the bar's layout below hands over its ownership.
    m_leftLayout = new QHBoxLayout;
    m_leftLayout->setSpacing(0);
    m_leftLayout->setContentsMargins(20, 10, 0, 0);
    m_leftLayout->addWidget(m_logoLabel);
    m_leftLayout->addSpacing(10);
    for (ToolButton *tab : qAsConst(m_openTabs))
        m_leftLayout->addWidget(tab);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 2, 0, 0);
    buttonRow->addStretch();
    for (PushButton *button : {m_skinButton, m_userButton, m_lockButton, m_helpButton, m_minButton, m_maxButton, m_closeButton})
        buttonRow->addWidget(button);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(buttonRow);
    // Takes up the height below the buttons, which keeps their row at the top edge.
    right->addStretch(1);

    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addLayout(m_leftLayout);
    // Takes up the spare width, so the logo and tabs stay left and the system buttons right.
    bar->addStretch();
    bar->addLayout(right);
}

// Connects signal to signal where the main window does the work, so no slot is needed in between.
// Runs once, from the constructor; a second call would make each click count twice.
void TitleWidget::connectAll()
{
    connectPageButtons();
    connect(m_moreButton, &QPushButton::clicked, this, &TitleWidget::addClicked);
    connect(m_skinButton, &PushButton::clicked, this, &TitleWidget::onSlotClickedChangeSkins);
    connect(m_userButton, &PushButton::clicked, this, &TitleWidget::logout);
    connect(m_lockButton, &PushButton::clicked, this, &TitleWidget::lockScreen);
    connect(m_helpButton, &PushButton::clicked, this, &TitleWidget::help);
    connect(m_minButton, &PushButton::clicked, this, &TitleWidget::showMinWindow);
    connect(m_maxButton, &PushButton::clicked, this, &TitleWidget::fullScreen);
    connect(m_closeButton, &PushButton::clicked, this, &TitleWidget::closeWidget);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &TitleWidget::onSlotChangedSkin);
}

void TitleWidget::applySystemPictures(bool isDefault)
{
    const QString folder = isDefault ? QStringLiteral(":/sysButton/") : QStringLiteral(":/skin_sysButton/");
    m_skinButton->setPicName(folder + QStringLiteral("skin"));
    m_userButton->setPicName(folder + QStringLiteral("user"));
    m_lockButton->setPicName(folder + QStringLiteral("lock"));
    m_helpButton->setPicName(folder + QStringLiteral("help"));
    m_minButton->setPicName(folder + QStringLiteral("min"));
    m_maxButton->setPicName(folder + QStringLiteral("max"));
    // The close button has the same picture under both kinds of skin.
    m_closeButton->setPicName(QStringLiteral(":/sysButton/close"));
}

// Switches between the two states. The request signal goes out before m_fullScreen changes, so a
// slot called directly by it still reads the old value from isFullScreen(); winFullStatusNow()
// follows last and carries the new one.
void TitleWidget::fullScreen()
{
    const QString folder = Theme::instance()->isDefaultSkin() ? QStringLiteral(":/sysButton/") : QStringLiteral(":/skin_sysButton/");
    if (m_fullScreen) {
        emit showNormalWindow();
        m_maxButton->setPicName(folder + QStringLiteral("max"));
        m_maxButton->setToolTip(tr("maximize"));
        m_fullScreen = false;
    } else {
        emit showFullScreenWindow();
        m_maxButton->setPicName(folder + QStringLiteral("restore"));
        m_fullScreen = true;
        m_maxButton->setToolTip(tr("Restore"));
    }
    emit winFullStatusNow(m_fullScreen);
}

// Later calls return the same chooser, which the bar owns as its parent. It gets its size here,
// before it is first shown, because centring it relies on that size.
SkinChooseWidget *TitleWidget::skinChooser()
{
    if (!m_skinChooser) {
        m_skinChooser = new SkinChooseWidget(this);
        m_skinChooser->resize(650, 500);
        m_skinChooser->hide();
    }
    return m_skinChooser;
}

void TitleWidget::onSlotClickedChangeSkins()
{
    SkinChooseWidget *chooser = skinChooser();
    // Needed at each opening, since the one chooser is reused and may still hold the state of its
    // last use.
    chooser->onSlotSelCurentSkinStatus();
    // The chooser is a window of its own; left to itself it opens wherever the
    // window system puts it.
    const QPoint centre = window()->frameGeometry().center();
    // Both points are in screen coordinates. With the window centred on 960, 540 and a chooser of
    // 650 by 500, the top left corner lands on 635, 290.
    chooser->move(centre - QPoint(chooser->width() / 2, chooser->height() / 2));
    chooser->show();
}

void TitleWidget::onSlotChangedSkin(bool isDefault)
{
    m_logoLabel->setPixmap(Theme::instance()->logo(isDefault));
    applySystemPictures(isDefault);
    // Repaints the bar, because paintEvent() fills the background for the default skin only.
    update();
}

// Indexes the buttons by page key, so the order of the lines is free, but a page added to the enum
// needs its own line here to get a text. All page buttons must exist before the first call.
void TitleWidget::translateLanguage()
{
    m_pages[Home]->setText(tr("Home"));
    m_pages[Emap]->setText(tr("Emap"));
    m_pages[VerifyRealtime]->setText(tr("Face Match"));
    m_pages[VerifySystem]->setText(tr("Face Search"));
    m_pages[GateGuard]->setText(tr("Gate Guard"));
    m_pages[Real1]->setText(tr("Monitor1"));
    m_pages[Real2]->setText(tr("Monitor2"));
    m_pages[Real3]->setText(tr("Monitor3"));
    m_pages[Real4]->setText(tr("Monitor4"));
    m_pages[PlayBack]->setText(tr("Playback"));
    m_pages[EventPro]->setText(tr("Event Handle"));
    m_pages[EventCenter]->setText(tr("Event Center"));
    m_pages[ConfigSet]->setText(tr("Plan Config"));
    m_pages[ResManage]->setText(tr("Resource"));
    m_pages[UserManage]->setText(tr("User Config"));
    m_pages[BasicManage]->setText(tr("Basic Config"));
    m_pages[SlaveManage]->setText(tr("Sub-station"));
    m_pages[VersionManage]->setText(tr("Version"));
    m_pages[VistorSys]->setText(tr("Vistor"));
    m_pages[Profile]->setText(tr("Profile"));

    m_skinButton->setToolTip(tr("change skin"));
    m_userButton->setToolTip(tr("change user"));
    m_lockButton->setToolTip(tr("lock screen"));
    m_helpButton->setToolTip(tr("help"));
    m_minButton->setToolTip(tr("minimize"));
    m_maxButton->setToolTip(tr("maximize"));
    m_closeButton->setToolTip(tr("close"));
}

bool TitleWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter must not log out or lock the screen.
    if ((watched == m_userButton || watched == m_lockButton) && event->type() == QEvent::KeyPress) {
        // The cast is valid because the test above lets only key presses through.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const Theme *theme = Theme::instance();
    // With a picture skin nothing is filled, so what lies behind the bar shows through.
    if (!theme->isDefaultSkin())
        return;
    QPainter painter(this);
    painter.setPen(QPen(theme->themeColor(), 1, Qt::SolidLine));
    painter.setBrush(QBrush(theme->themeColor(), Qt::SolidPattern));
    // A one pixel outline extends the rectangle by a pixel to the right and below. For a bar of
    // 200 by 60 the call gets 199 by 59, which keeps the outline inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TitleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The room for tabs depends on the bar's width, so each resize has to decide anew which tabs
    // fit.
    relayoutTabs();
}

// Takes any drag, whatever it carries; setAcceptDrops() in the constructor is what lets these
// events arrive. The plain accept() keeps the move action set here, where acceptProposedAction()
// would put the proposed one back.
void TitleWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
