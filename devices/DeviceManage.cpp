#include "DeviceManage.h"

#include "DeviceManageLeftWidget.h"
#include "Encoder.h"
#include "HasManageDeviceWidget.h"

#include <QHBoxLayout>

DeviceManage::DeviceManage(QWidget *parent)
    : QWidget(parent)
    , m_menu(new DeviceManageLeftWidget(this))
    , m_encoders(new Encoder(this))
    , m_decoders(new Encoder(this))
    , m_faceBoxes(new Encoder(this))
    , m_gates(new HasManageDeviceWidget(this))
{
    resize(800, 600);
    m_menu->setFixedWidth(130);
    m_encoders->setDeviceType(1);
    m_decoders->setDeviceType(2);
    m_faceBoxes->setDeviceType(3);
    m_gates->setDeviceType(4);
    m_gates->setGateGuard(1);

    auto *pages = new QVBoxLayout;
    for (QWidget *page : std::initializer_list<QWidget *>{m_encoders, m_decoders, m_faceBoxes, m_gates})
        pages->addWidget(page);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_menu);
    layout->addLayout(pages);
    showPage(EncoderPage);

    connect(m_menu, &DeviceManageLeftWidget::encoderClicked, this, &DeviceManage::showEncoder);
    connect(m_menu, &DeviceManageLeftWidget::decoderClicked, this, &DeviceManage::showDecoder);
    connect(m_menu, &DeviceManageLeftWidget::verifyServerClicked, this, &DeviceManage::showVerifyServer);
    connect(m_menu, &DeviceManageLeftWidget::gateGuardClicked, this, &DeviceManage::showgateGuard);
}

DeviceManage::~DeviceManage() = default;

void DeviceManage::showPage(int page)
{
    const QList<QWidget *> pages{m_encoders, m_decoders, m_faceBoxes, m_gates};
    // Hide first: a page shown before the others hide would be laid out beside them.
    for (int i = 0; i < pages.size(); ++i) {
        if (i != page)
            pages[i]->hide();
    }
    pages[page]->show();
    m_current = page;
}

void DeviceManage::showEncoder()
{
    showPage(EncoderPage);
}

void DeviceManage::showDecoder()
{
    showPage(DecoderPage);
}

void DeviceManage::showVerifyServer()
{
    showPage(FaceBoxPage);
}

void DeviceManage::showgateGuard()
{
    showPage(GatePage);
}

void DeviceManage::resetPages()
{
    m_decoders->resetPage();
    m_encoders->resetPage();
    m_faceBoxes->resetPage();
}
