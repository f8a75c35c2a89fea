/*
 * Stacks a title button over a body widget and folds the box by hiding the body. A title click
 * reaches foldMe only when the box is expandable, while code may call foldMe on either kind.
 * Colours and fonts come from a scheme applied from outside.
 */
#include "zulTaskBox.h"

#include "zulTavrexTaskPanelScheme.h"

#include <QToolButton>
#include <QVBoxLayout>

zulTaskBox::zulTaskBox(const QString &title, bool expandable, QWidget *parent)
    : QFrame(parent)
    , m_title(new QToolButton(this))
    , m_body(new QWidget(this))
    , m_groupLayout(new QVBoxLayout(m_body))
    , m_expandable(expandable)
{
    m_title->setText(title);
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_title->setCursor(expandable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The scheme's body style sheet selects this object name; renaming it here alone would lose
    // the body's background and border.
    m_body->setObjectName(QStringLiteral("zulTaskBoxBody"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_groupLayout->setContentsMargins(4, 4, 4, 4);
    m_groupLayout->setSpacing(4);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_body);

    connect(m_title, &QToolButton::clicked, this, &zulTaskBox::onTitleClicked);
    updateArrow();
}

zulTaskBox::~zulTaskBox() = default;

QString zulTaskBox::title() const
{
    return m_title->text();
}

void zulTaskBox::setScheme(const zulTavrexTaskPanelScheme *scheme)
{
    // Null leaves the current look, so a panel without a scheme can pass its pointer on unchecked.
    if (!scheme)
        return;
    m_title->setFont(scheme->titleFont);
    m_title->setFixedHeight(scheme->titleHeight);
    m_title->setStyleSheet(scheme->titleStyleSheet());
    m_body->setStyleSheet(scheme->bodyStyleSheet());
}

void zulTaskBox::foldMe(bool fold)
{
    // Repeating the current state returns early, so foldChanged is emitted for real changes only.
    if (m_folded == fold)
        return;
    m_folded = fold;
    m_body->setVisible(!fold);
    updateArrow();
    emit foldChanged(fold);
}

void zulTaskBox::onTitleClicked()
{
    if (m_expandable)
        foldMe(!m_folded);
}

// No arrow for a fixed box, right for a folded one, down for an open one.
void zulTaskBox::updateArrow()
{
    m_title->setArrowType(!m_expandable ? Qt::NoArrow : m_folded ? Qt::RightArrow : Qt::DownArrow);
}
