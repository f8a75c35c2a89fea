/*
 * Stacks four kind buttons and reports the chosen one by signal. Each click slot first restyles
 * the buttons through select and then emits, so the menu already shows the new choice when a
 * receiver acts. The buttons have no checked state; their style sheets alone mark the choice.
 */
#include "DeviceManageLeftWidget.h"

#include "TabLook.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

DeviceManageLeftWidget::DeviceManageLeftWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_encoder(new QPushButton(tr("Encoder"), this))
    , m_decoder(new QPushButton(tr("Decoder"), this))
    , m_faceBox(new QPushButton(tr("Facematch Box"), this))
    , m_gateGuard(new QPushButton(tr("Gate Guard"), this))
{
    resize(100, 400);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QPushButton *button : {m_encoder, m_decoder, m_faceBox, m_gateGuard}) {
        button->setFixedSize(125, 35);
        button->setFont(font);
        layout->addWidget(button);
    }
    // Takes the height left over, which keeps the buttons together at the top.
    layout->addStretch();
    // Only styles the button: no signal is sent, so the owner shows the matching first page
    // itself.
    select(m_encoder);

    connect(m_encoder, &QPushButton::clicked, this, &DeviceManageLeftWidget::encoderslot);
    connect(m_decoder, &QPushButton::clicked, this, &DeviceManageLeftWidget::decoderslot);
    connect(m_faceBox, &QPushButton::clicked, this, &DeviceManageLeftWidget::verifyServerslot);
    connect(m_gateGuard, &QPushButton::clicked, this, &DeviceManageLeftWidget::gateGuardSlot);
}

void DeviceManageLeftWidget::select(QPushButton *chosen)
{
    for (QPushButton *button : {m_encoder, m_decoder, m_faceBox, m_gateGuard})
        button->setStyleSheet(button == chosen ? TabLook::chosenSide() : TabLook::otherSide());
}

void DeviceManageLeftWidget::encoderslot()
{
    select(m_encoder);
    emit encoderClicked();
}

void DeviceManageLeftWidget::decoderslot()
{
    select(m_decoder);
    emit decoderClicked();
}

void DeviceManageLeftWidget::verifyServerslot()
{
    select(m_faceBox);
    emit verifyServerClicked();
}

void DeviceManageLeftWidget::gateGuardSlot()
{
    select(m_gateGuard);
    emit gateGuardClicked();
}

void DeviceManageLeftWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill(241, 248, 251);
    painter.setPen(QPen(fill, 1, Qt::SolidLine));
    painter.setBrush(fill);
    // The one-pixel outline adds one to the size given: at a width of 130 the rectangle covers 129
    // pixels and the last column stays unpainted.
    painter.drawRect(0, 0, width() - 2, height());
}
