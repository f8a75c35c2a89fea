#include "FinishedOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>

FinishedOperatorWidget::FinishedOperatorWidget(const DownloadDBInfo &record, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
{
    m_play = button(QStringLiteral(":/download/start"), tr("Play"));
    m_open = button(QStringLiteral(":/download/save"), tr("Open"));
    m_clear = button(QStringLiteral(":/download/clear"), tr("Cancel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_play);
    layout->addWidget(m_open);
    layout->addWidget(m_clear);
    connect(m_play, &QPushButton::clicked, this, &FinishedOperatorWidget::onClickedPlayButton);
    connect(m_open, &QPushButton::clicked, this, &FinishedOperatorWidget::onClickedOpenDirButton);
    connect(m_clear, &QPushButton::clicked, this, &FinishedOperatorWidget::onClickedClearButton);
}

PushButton *FinishedOperatorWidget::button(const QString &picture, const QString &tip)
{
    auto *b = new PushButton(this);
    b->setPicName(picture);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setChecked(false);
    b->setMaskEnabled(false);
    return b;
}
