#include "SlaveUi.h"

#include "PushButton.h"
#include "SlaveManage.h"
#include "SlaveTable.h"
#include "Theme.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kToolButtonStyle =
    "QPushButton{ background-color:#ffffff;border:1px solid lightgray; }"
    "QPushButton:hover{ border:1px solid lightgreen; }"
    "QPushButton:pressed{ border:1px solid blue; }";

} // namespace

SlaveUi::SlaveUi(QWidget *parent)
    : DropShadowWidget(parent)
    , m_close(new PushButton(this))
    , m_max(new PushButton(this))
    , m_return(new PushButton(this))
    , m_icon(new QLabel(this))
    , m_title(new QLabel(tr("Sub-station Config"), this))
    , m_tabs(new ZTabTitle(this))
    , m_table(new SlaveTable(this))
    , m_add(new QPushButton(tr("Add"), this))
    , m_delete(new QPushButton(tr("Delete"), this))
    , m_layout(new QVBoxLayout(this))
{
    m_icon->setGeometry(5, 5, 30, 30);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/slave/slave_icon_big")).scaled(30, 30));
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setGeometry(50, 5, 110, 35);
    m_tabs->setTabCount(1);
    m_tabs->setTabText(0, tr("Sub-station"));
    m_tabs->setFixedSize(75, 40);
    for (QPushButton *button : {m_add, m_delete}) {
        button->setFixedSize(72, 24);
        button->setStyleSheet(QString::fromLatin1(kToolButtonStyle));
    }

    auto *row = new QHBoxLayout;
    row->addWidget(m_tabs);
    row->addStretch();
    row->addWidget(m_add);
    row->addWidget(m_delete);
    row->addSpacing(5);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addLayout(row);
    m_layout->addWidget(m_table);

    m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
    m_return->setToolTip(tr("Return"));
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    Theme *theme = Theme::instance();
    if (!theme->isDefaultSkin())
        onSlotChangedSkin(false);

    connect(m_add, &QPushButton::clicked, this, &SlaveUi::onAddClicked);
    connect(m_delete, &QPushButton::clicked, this, &SlaveUi::onDeleteClicked);
    connect(m_close, &QPushButton::clicked, this, &SlaveUi::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &SlaveUi::minAndMaxClicked);
    connect(m_return, &QPushButton::clicked, this, &SlaveUi::returnToParentSlot);
    connect(theme, &Theme::changedToDefaultSkin, this, &SlaveUi::onSlotChangedSkin);
    relayout();
}

SlaveUi::~SlaveUi() = default;

void SlaveUi::onAddClicked()
{
    SlaveManage *manager = SlaveManage::instance();
    manager->setEditMode(SlaveManage::AddingSlave);
    manager->clearEditData();
    m_table->openWizard();
}

void SlaveUi::onDeleteClicked()
{
    const QList<int> ids = m_table->checkedIds();
    if (ids.isEmpty()) {
        ZMessageBox::showMessage(tr("Please check the sub-stations to delete!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Delete the checked sub-stations?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    for (int id : ids)
        m_table->onDeleteClicked(id);
}

void SlaveUi::enterDragoutMode()
{
    m_dragout = true;
    m_maximized = false;
    relayout();
}

void SlaveUi::leaveDragoutMode()
{
    m_dragout = false;
    m_maximized = false;
    relayout();
}

void SlaveUi::relayout()
{
    const QList<QWidget *> band{m_close, m_max, m_return, m_icon, m_title};
    if (!m_dragout) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : band)
            w->hide();
        return;
    }
    m_layout->setContentsMargins(0, 40, 0, 0);
    m_close->move(width() - m_close->width(), 0);
    m_max->move(m_close->x() - m_max->width(), 0);
    m_return->move(m_max->x() - m_return->width(), 0);
    for (QWidget *w : band) {
        w->show();
        w->raise();
    }
}

void SlaveUi::resetMaxButton()
{
    m_maximized = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void SlaveUi::closeClicked()
{
    resetMaxButton();
    emit closeWindow();
    close();
}

void SlaveUi::minAndMaxClicked()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    if (m_maximized) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(tr("Max"));
        showNormal();
        m_maximized = false;
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
        m_maximized = true;
    }
}

void SlaveUi::returnToParentSlot()
{
    resetMaxButton();
    emit returnToWidget();
}

void SlaveUi::onSlotChangedSkin(bool isDefault)
{
    m_return->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                   : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_max->setPicName(isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    if (m_dragout)
        relayout();
}

void SlaveUi::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragout && !m_maximized)
        DropShadowWidget::mouseMoveEvent(event);
}

void SlaveUi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_dragout)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        p.setPen(theme->themeColor());
        p.setBrush(theme->themeColor());
        p.drawRect(0, 0, width(), 40);
    } else {
        p.drawPixmap(0, 0, theme->skinPixmap(false));
    }
}

void SlaveUi::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    relayout();
}
