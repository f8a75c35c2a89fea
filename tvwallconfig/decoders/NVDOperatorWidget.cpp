/*
 * Builds the three buttons of a node row and passes their clicks on as the widget's own signals.
 * It acts on no node itself: the owner fills in the node data, shows the buttons that apply and
 * handles the signals.
 */
#include "NVDOperatorWidget.h"

#include "KavoOwnership.h"
#include "PictureButton.h"
#include "UserRights.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <cstring>

NVDOperatorWidget::NVDOperatorWidget(QWidget *parent)
    : QWidget(parent)
    , m_modify(pictureButton(this, QStringLiteral(":/sysButton/modify"), QSize(25, 25), tr("modify")))
    , m_link(pictureButton(this, QStringLiteral(":/sysButton/link"), QSize(25, 25), tr("link")))
    , m_unlink(pictureButton(this, QStringLiteral(":/sysButton/unlink"), QSize(25, 25), tr("unlink")))
{
    for (QPushButton *button : {m_modify, m_link, m_unlink})
        button->hide();
    // The block is a plain struct without initialisers; until a node is copied in, its texts must
    // read as empty.
    std::memset(&m_onlineNode, 0, sizeof m_onlineNode);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch();
    layout->addWidget(m_modify);
    layout->addWidget(m_link);
    layout->addWidget(m_unlink);
    layout->addStretch();
    // The signals carry no arguments, so a receiver has to find the row from the sender.
    connect(m_modify, &QPushButton::clicked, this, &NVDOperatorWidget::signalModify);
    connect(m_link, &QPushButton::clicked, this, &NVDOperatorWidget::signalLink);
    connect(m_unlink, &QPushButton::clicked, this, &NVDOperatorWidget::signalUnlink);
    // Linking, unlinking and editing a node change the decoder's resources.
    for (QPushButton *button : {m_modify, m_link, m_unlink})
        UserRights::enableWith(button, UserRights::kResources);
}

// The record carries the node's password.
NVDOperatorWidget::~NVDOperatorWidget()
{
    WipeKavoBlock(&m_onlineNode, sizeof m_onlineNode);
    m_record.pass.fill(QChar(0));
}

void NVDOperatorWidget::setNodeRecord(const NvdNodeDBInfo &record)
{
    m_record = record;
    // Nothing sets this back to false, so a cell that has been given a record keeps reporting one.
    m_hasRecord = true;
}
