/*
 * Builds the tile and turns both ways of clicking it into one clicked signal. A click on the
 * picture button is forwarded, while a left press and release elsewhere on the tile is recognised
 * by the two mouse handlers, which share m_pressed and the press position. The labels pass their
 * mouse events on to the tile, so the texts can be clicked too.
 */
#include "SkinButtonWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SkinButtonWidget::SkinButtonWidget(QWidget *parent)
    : QWidget(parent)
    , m_button(new PushButton(this))
    , m_titleLabel(new QLabel(this))
    , m_descriptionLabel(new QLabel(this))
{
    QFont titleFont(QStringLiteral("微软雅黑"));
    titleFont.setPixelSize(15);
    titleFont.setWeight(75);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setStyleSheet(QStringLiteral("color:#333333;background-color:#c8c9cc;border:2px solid #c8c9cc"));

    QFont descriptionFont(QStringLiteral("微软雅黑"));
    descriptionFont.setPixelSize(12);
    descriptionFont.setWeight(50);
    m_descriptionLabel->setFont(descriptionFont);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_titleLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    texts->addWidget(m_descriptionLabel, 0, Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->addWidget(m_button, 0, Qt::AlignRight | Qt::AlignHCenter);
    row->addSpacing(8);
    row->addLayout(texts);

    connect(m_button, &PushButton::clicked, this, &SkinButtonWidget::clicked);
}

SkinButtonWidget::~SkinButtonWidget() = default;

void SkinButtonWidget::setPicName(const QString &picName)
{
    m_picName = picName;
    m_button->setPicName(picName);
}

void SkinButtonWidget::setTexts(const QString &title, const QString &description)
{
    m_title = title;
    m_description = description;
    m_titleLabel->setText(title);
    m_descriptionLabel->setText(description);
}

void SkinButtonWidget::setDescriptionColor(const QColor &color)
{
    // QColor::name gives #rrggbb, so pure red becomes "color:#ff0000" and any transparency is
    // dropped.
    m_descriptionLabel->setStyleSheet(color.isValid() ? QStringLiteral("color:%1").arg(color.name()) : QString());
}

void SkinButtonWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
    m_pressed = true;
}

// The release must hit the very pixel of the press: pressed at (10, 10) and released at (11, 10),
// the tile emits nothing. The press is used up either way.
void SkinButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (event->pos().x() == m_pressX && event->pos().y() == m_pressY)
        emit clicked();
}
