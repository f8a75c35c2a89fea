/*
 * Stacks a coloured dot over a caption and keeps both strings for the getters.
 */
#include "EnableRatingLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EnableRatingLabel::EnableRatingLabel(const QString &colour, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_caption(caption)
    , m_chip(new QLabel(this))
    , m_captionLabel(new QLabel(caption, this))
{
    m_chip->setFixedSize(16, 16);
    // A radius of 8 on a square of 16 makes a full circle.
    m_chip->setStyleSheet(QStringLiteral("background-color:%1;border-radius:8px;border-style:hidden;").arg(colour));
    m_captionLabel->setFixedHeight(25);
    m_captionLabel->setMinimumWidth(60);
    m_captionLabel->setStyleSheet(QStringLiteral("background-color:transparent;"));

    auto *chipRow = new QHBoxLayout;
    // The margin is on the right only, so the chip sits about 7 pixels left of the middle.
    chipRow->setContentsMargins(0, 0, 15, 0);
    chipRow->addStretch();
    chipRow->addWidget(m_chip);
    chipRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(chipRow);
    layout->addWidget(m_captionLabel);
}
