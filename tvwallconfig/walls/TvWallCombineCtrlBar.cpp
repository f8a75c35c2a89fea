/*
 * Offers joining and taking apart screens as picture buttons in one row. A click is only passed on
 * as a signal; the bar knows no selection and changes no layout, so the receiver decides whether
 * the operation applies.
 */
#include "TvWallCombineCtrlBar.h"

#include "PictureButton.h"

#include <QHBoxLayout>
#include <QPushButton>

TvWallCombineCtrlBar::TvWallCombineCtrlBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_joint(pictureButton(this, QStringLiteral(":/realCtrlBar/joint"), QSize(24, 24), tr("joint screen"),
                            QStringLiteral("_pressed")))
    , m_unjoint(pictureButton(this, QStringLiteral(":/realCtrlBar/unjoint"), QSize(24, 24), tr("unjoint screen"),
                              QStringLiteral("_pressed")))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addSpacing(30);
    m_layout->addWidget(m_joint);
    m_layout->addSpacing(20);
    m_layout->addWidget(m_unjoint);
    m_layout->addStretch();
    // Signal to signal, so the click needs no slot here.
    connect(m_joint, &QPushButton::clicked, this, &TvWallCombineCtrlBar::signalJoint);
    connect(m_unjoint, &QPushButton::clicked, this, &TvWallCombineCtrlBar::signalUnjoint);
}

TvWallCombineCtrlBar::~TvWallCombineCtrlBar() = default;
