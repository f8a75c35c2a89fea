/*
 * Builds the e-map page and switches its map view between viewing and editing. The edit buttons
 * are wired straight to slots of the view, so the page itself only keeps the buttons, the scroll
 * bars and the view's flags in step with the mode. The handler for view mode also runs when the
 * view reports that it has gained or lost its map, so the page then falls back to viewing. Which
 * buttons are visible follows the mode; whether the editing ones are enabled is tied to a user
 * right.
 */
#include "EMapMainWidget.h"

#include "CSearchTree.h"
#include "EMapGraphicsView.h"
#include "UserRights.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// The initialisers run in the order the members are declared: the splitter has to exist before the
// view and the side panel, and the button bar before its buttons, because each is handed over as a
// parent.
EMapMainWidget::EMapMainWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_view(new EMapGraphicsView(m_splitter))
    , m_sidePanel(new QWidget(m_splitter))
    , m_buttonBar(new QWidget(this))
    , m_tree(new CSearchTree(m_sidePanel))
    , m_viewModeButton(new QPushButton(tr("View model"), m_buttonBar))
    , m_editModeButton(new QPushButton(tr("Edit model"), m_buttonBar))
    , m_deleteDeviceButton(new QPushButton(tr("Delete device"), m_buttonBar))
    , m_editMapButton(new QPushButton(tr("Edit map"), m_buttonBar))
    , m_deleteMapButton(new QPushButton(tr("Delete map"), m_buttonBar))
    , m_addHotzoneButton(new QPushButton(tr("Add hotzone"), m_buttonBar))
    , m_editHotzoneButton(new QPushButton(tr("Edit hotzone"), m_buttonBar))
    , m_deleteHotzoneButton(new QPushButton(tr("Delete hotzone"), m_buttonBar))
{
    resize(1024, 670);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);

    m_layout->setSpacing(0);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->addWidget(m_splitter);
    m_layout->addWidget(m_buttonBar, 0, Qt::AlignBottom);

    // The fixed panel leaves all spare width to the view: at the initial 1024 pixels that is 1024
    // - 12 (margins) - 5 (handle) - 200 = 807.
    m_sidePanel->setFixedWidth(200);
    auto *panelLayout = new QVBoxLayout(m_sidePanel);
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_tree);
    // The order of these calls puts the view at index 0, on the left. handle(1) is then the one
    // between the view and the panel, and disabling it keeps the user from dragging it.
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_sidePanel);
    m_splitter->setHandleWidth(5);
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_splitter->handle(1)->setEnabled(false);

    // Built hidden at start-up: the items wait for the page's first showing.
    m_tree->setBuildWhenShown(true);
    m_tree->setDragEnabled(true);
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideo);

    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->addWidget(m_viewModeButton);
    bar->addWidget(m_editModeButton);
    bar->addStretch();
    const QString buttonStyle = QStringLiteral(
        "QPushButton{min-width:80px; min-height:25px; border:1px solid #888888; border-radius: 3; padding:0px 4px;"
        "color:#383838;background:#c8c9cd; }QPushButton::hover{ color:#333333;background:#a8a9ad; }");
    // The mode that is on shows pressed in; a click on it keeps it on.
    const QString modeStyle = buttonStyle
                              + QStringLiteral("QPushButton:checked{ color:#ffffff;background:#1f5fa8;"
                                               "border:1px solid #174a84; }");
    // A button group is exclusive by default, so checking one mode unchecks the other, also when
    // it is done from code.
    auto *modes = new QButtonGroup(this);
    for (QPushButton *button : {m_viewModeButton, m_editModeButton}) {
        button->setStyleSheet(modeStyle);
        button->setCheckable(true);
        modes->addButton(button);
    }
    // Only marks the button: setChecked() does not emit clicked(), so no mode handler runs.
    m_viewModeButton->setChecked(true);
    for (QPushButton *button : {m_deleteDeviceButton, m_editMapButton, m_deleteMapButton, m_addHotzoneButton,
                                m_editHotzoneButton, m_deleteHotzoneButton}) {
        bar->addWidget(button);
        button->setStyleSheet(buttonStyle);
    }
    // This rule reaches the buttons inside the bar as well; their own style sheets take
    // precedence, which keeps their grey and blue backgrounds.
    m_buttonBar->setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));

    connect(m_viewModeButton, &QPushButton::clicked, this, &EMapMainWidget::onClickedPreviewMap);
    connect(m_editModeButton, &QPushButton::clicked, this, &EMapMainWidget::onClickedEditMap);
    connect(m_editMapButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotModMap);
    connect(m_deleteMapButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelMap);
    connect(m_addHotzoneButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotAddHotzone);
    connect(m_editHotzoneButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotModHotzone);
    connect(m_deleteHotzoneButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelHotzone);
    connect(m_deleteDeviceButton, &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelDevice);
    // Either way the page returns to view mode first, so editing never carries over from one state
    // to the other. The mode buttons are offered only while there is a map to use them on.
    connect(m_view, &EMapGraphicsView::signalMapIsNull, this, [this](bool noMap) {
        onClickedPreviewMap();
        if (noMap) {
            m_viewModeButton->hide();
            m_editModeButton->hide();
            setEditButtonsVisible(false);
        } else {
            m_viewModeButton->show();
            m_editModeButton->show();
        }
    });

    // Editing the maps, their cameras and hot zones is resource management.
    for (QPushButton *button : {m_editModeButton, m_deleteDeviceButton, m_editMapButton, m_deleteMapButton,
                                m_addHotzoneButton, m_editHotzoneButton, m_deleteHotzoneButton})
        UserRights::enableWith(button, UserRights::kResources);

    // Children hidden explicitly stay hidden when the page itself is shown later.
    setEditButtonsVisible(false);
    // The view was built before its signal was connected, so a missing map at start-up has to be
    // asked for here.
    if (m_view->isMapNull()) {
        onClickedPreviewMap();
        m_viewModeButton->hide();
        m_editModeButton->hide();
    }
}

// Changes visibility only: a button disabled for lack of rights stays disabled when it is shown.
void EMapMainWidget::setEditButtonsVisible(bool visible)
{
    for (QPushButton *button : {m_deleteDeviceButton, m_editMapButton, m_deleteMapButton, m_addHotzoneButton,
                                m_editHotzoneButton, m_deleteHotzoneButton})
        button->setVisible(visible);
}

// Called from code as well as by a click, so it sets the whole state itself and may run when view
// mode is already on; signalEmapChanged goes out on the view's behalf each time.
void EMapMainWidget::onClickedPreviewMap()
{
    m_view->clearSelection();
    m_view->setViewMode(true);
    // This policy hides the bars but leaves their ranges and values working, so the view can still
    // be scrolled from code.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditButtonsVisible(false);
    m_view->setEditable(false);
    // Already true after a click, but needed when the map's loss or arrival brought the page here.
    m_viewModeButton->setChecked(true);
    emit m_view->signalEmapChanged();
}

// The counterpart of onClickedPreviewMap(): it sets the same flags the other way round, but leaves
// the selection alone and emits no change signal.
void EMapMainWidget::onClickedEditMap()
{
    m_view->setViewMode(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditButtonsVisible(true);
    m_view->setEditable(true);
    m_editModeButton->setChecked(true);
}

// The children cover most of the page, so this grey shows mainly in the 6-pixel margins of the
// layout.
void EMapMainWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#f1f1f1")));
}
