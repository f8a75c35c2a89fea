/*
 * Builds a 26-pixel bar with a title at the left and a toggle at the right, and turns a click into
 * an expand or collapse signal. The state is held in the toggle's text alone: setExpanded() writes
 * it and isExpanded() reads it back. The section's content is not touched here; the signals only
 * tell of the change.
 */
#include "ContentTitleWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Compared as well as shown, so the two texts must differ.
const char kExpanded[] = ">";
const char kCollapsed[] = "<";
} // namespace

ContentTitleWidget::ContentTitleWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_titleLayout(new QHBoxLayout)
    , m_titleBar(new QWidget(this))
    , m_title(new QLabel(tr("org"), m_titleBar))
    , m_toggle(new PushButton(m_titleBar))
{
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    m_titleBar->setFixedHeight(26);
    m_titleBar->setContentsMargins(0, 0, 0, 0);
    m_titleBar->setStyleSheet(QStringLiteral("QWidget{ background:#d8e9f8; }"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_titleBar->setLayout(m_titleLayout);
    m_titleLayout->setSpacing(0);
    m_titleLayout->setContentsMargins(10, 0, 10, 0);
    m_titleLayout->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLayout->addWidget(m_toggle, 0, Qt::AlignRight | Qt::AlignVCenter);

    // The bar's QWidget rule reaches its children too, so the label makes its own background
    // transparent.
    m_title->setStyleSheet(QStringLiteral("QLabel{color:#50585b;background:transparent;}"));
    setExpanded(true);

    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_titleBar);

    // Queued, so the toggle's text and picture change only after the button has finished handling
    // its click.
    connect(m_toggle, &PushButton::clicked, this, &ContentTitleWidget::toggleButtonClicked, Qt::QueuedConnection);
}

ContentTitleWidget::~ContentTitleWidget() = default;

void ContentTitleWidget::setExpanded(bool expanded)
{
    m_toggle->setText(QLatin1String(expanded ? kExpanded : kCollapsed));
    m_toggle->setPicName(expanded ? QStringLiteral(":/iconButton/icon-up") : QStringLiteral(":/iconButton/icon-down"));
}

bool ContentTitleWidget::isExpanded() const
{
    return m_toggle->text() == QLatin1String(kExpanded);
}

void ContentTitleWidget::toggleButtonClicked()
{
    // The look changes before the signal goes out, so a receiver that asks isExpanded() gets the
    // new state.
    if (isExpanded()) {
        setExpanded(false);
        emit CollapseContent();
    } else {
        setExpanded(true);
        emit ExpandContent();
    }
}

void ContentTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        toggleButtonClicked();
}

void ContentTitleWidget::paintEvent(QPaintEvent *)
{
    // Nothing of its own: the title bar's style sheet gives the look.
}
