/*
 * Places a flat button inside a line edit, at its right end, and styles it with one of two picture
 * pairs. A click flips the stored state and then reports it. The icon does not follow the state by
 * itself: it changes when showSearchIcon() or showReturnIcon() is called.
 */
#include "SearchButton.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {
QString lookFor(const QString &picture)
{
    return QStringLiteral(
               "QPushButton#search{background:transparent;background-repeat:no-repeat;"
               "background-image:url(:/deviceTree/%1);}"
               "QPushButton#search:hover,QPushButton#search:pressed{background:transparent;background-repeat:no-repeat;"
               "background-image:url(:/deviceTree/%1_hover);}")
        .arg(picture);
}
} // namespace

SearchButton::SearchButton(QLineEdit *edit)
    : QPushButton(edit)
{
    setObjectName(QStringLiteral("search"));
    const int height = edit->sizeHint().height();
    setMinimumSize(35, height);
    setMaximumSize(35, height);
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);

    auto *layout = new QHBoxLayout(edit);
    layout->setContentsMargins(0, 0, 0, 3);
    layout->addStretch();
    layout->addWidget(this);
    // The right text margin equals the button's fixed width of 35, so typed text does not run
    // under it.
    edit->setTextMargins(0, 1, 35, 1);

    showSearchIcon();
    // Queued, so the state flips after the click has been fully delivered.
    connect(this, &QPushButton::clicked, this, &SearchButton::clickedslot, Qt::QueuedConnection);
}

// Emits nothing. The next click reports the opposite: after setSearchState(true) it emits false.
void SearchButton::setSearchState(bool state)
{
    m_searchState = state;
}

void SearchButton::showSearchIcon()
{
    setStyleSheet(lookFor(QStringLiteral("search")));
}

void SearchButton::showReturnIcon()
{
    setStyleSheet(lookFor(QStringLiteral("return")));
}

void SearchButton::clickedslot()
{
    m_searchState = !m_searchState;
    emit searchButtonClicked(m_searchState);
}
