/*
 * Shows one device page at a time beside the menu of kinds. A menu signal reaches its show slot,
 * and showPage gets the page from page(), hides the others and shows it. The encoder page exists
 * from the start; the other pointers stay null until their page is asked for, so code that goes
 * through the pages has to test them.
 */
#include "DeviceManage.h"

#include "DeviceManageLeftWidget.h"
#include "Encoder.h"
#include "HasManageDeviceWidget.h"

#include <QHBoxLayout>

DeviceManage::DeviceManage(QWidget *parent)
    : QWidget(parent)
    , m_menu(new DeviceManageLeftWidget(this))
    , m_pages(new QVBoxLayout)
    , m_encoders(new Encoder(this))
{
    resize(800, 600);
    m_menu->setFixedWidth(130);
    m_encoders->setDeviceType(1);

    m_pages->addWidget(m_encoders);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_menu);
    layout->addLayout(m_pages);
    // Matches the menu, which marks its encoder button at the start without sending a signal.
    showPage(EncoderPage);

    connect(m_menu, &DeviceManageLeftWidget::encoderClicked, this, &DeviceManage::showEncoder);
    connect(m_menu, &DeviceManageLeftWidget::decoderClicked, this, &DeviceManage::showDecoder);
    connect(m_menu, &DeviceManageLeftWidget::verifyServerClicked, this, &DeviceManage::showVerifyServer);
    connect(m_menu, &DeviceManageLeftWidget::gateGuardClicked, this, &DeviceManage::showgateGuard);
}

DeviceManage::~DeviceManage() = default;

QWidget *DeviceManage::page(int which)
{
    switch (which) {
    case EncoderPage:
        return m_encoders;
    case DecoderPage:
        return decoderPage();
    case FaceBoxPage:
        return faceBoxPage();
    // GatePage has no case of its own: it and any unlisted number end here.
    default:
        return gatePage();
    }
}

Encoder *DeviceManage::decoderPage()
{
    return kindPage(m_decoders, 2);
}

Encoder *DeviceManage::faceBoxPage()
{
    return kindPage(m_faceBoxes, 3);
}

Encoder *DeviceManage::kindPage(Encoder *&page, int kind)
{
    // page refers to the member pointer itself, so the new page is stored there and the next call
    // returns the same one.
    if (!page) {
        page = new Encoder(this);
        page->setDeviceType(kind);
        addHidden(page);
    }
    return page;
}

HasManageDeviceWidget *DeviceManage::gatePage()
{
    if (!m_gates) {
        m_gates = new HasManageDeviceWidget(this);
        m_gates->setDeviceType(4);
        m_gates->setGateGuard(1);
        addHidden(m_gates);
    }
    return m_gates;
}

void DeviceManage::addHidden(QWidget *page)
{
    // Hidden explicitly before it joins the layout, because a layout in a visible parent shows
    // widgets added to it.
    page->hide();
    m_pages->addWidget(page);
}

void DeviceManage::showPage(int which)
{
    QWidget *shown = page(which);
    // Hide first: a page shown before the others hide would be laid out beside them.
    for (QWidget *other : {static_cast<QWidget *>(m_encoders), static_cast<QWidget *>(m_decoders),
                           static_cast<QWidget *>(m_faceBoxes), static_cast<QWidget *>(m_gates)}) {
        // Pages not made yet are null in this list.
        if (other && other != shown)
            other->hide();
    }
    shown->show();
    m_current = which;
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
    // A page not made yet searches when it is first shown anyway.
    m_encoders->resetPage();
    if (m_decoders)
        m_decoders->resetPage();
    if (m_faceBoxes)
        m_faceBoxes->resetPage();
}
