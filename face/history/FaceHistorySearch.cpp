/*
 * Joins the pane that describes whom to look for with the pane that runs the search and shows its
 * results. When a search starts, the result pane asks by signal for its condition to be filled,
 * and the open form on the left writes into it before the signal returns. A reset on the right
 * clears both forms by a second signal.
 */
#include "FaceHistorySearch.h"

#include "ClickedLabel.h"
#include "FaceHistoryByCondition.h"
#include "FaceHistoryByPicture.h"
#include "FacePanelStyle.h"
#include "KORNET_FACE_SEARCH_COND.h"
#include "MyPushButton.h"
#include "SearchModelLeftWidget.h"
#include "SearchResultRightWidget.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FaceHistorySearch::FaceHistorySearch(QWidget *parent)
    : QWidget(parent)
    , m_left(new SearchModelLeftWidget(this))
    , m_right(new SearchResultRightWidget(this))
{
    resize(800, 600);
    setFont(FacePanelStyle::font());
    auto *title = new QLabel(tr("History Search"), this);
    title->setFixedHeight(23);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("background-color:#f1f8fb;border:none;"));
    TextWidth::fixWidth(m_left, 250);
    auto *panes = new QHBoxLayout;
    panes->addWidget(m_left);
    panes->addWidget(m_right);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(title);
    layout->addLayout(panes);
    // The condition is a local variable of the emitting function, which reads it straight after
    // the emit. The slot therefore has to run within the call; a queued connection would come too
    // late.
    connect(m_right, &SearchResultRightWidget::signalGetCurrentModel, this, &FaceHistorySearch::slotGetCurrentModel,
            Qt::DirectConnection);
    connect(m_right, &SearchResultRightWidget::signalResetLeftWidget, this, &FaceHistorySearch::slotResetLeftWidget);
    // A sample picture being read cannot be searched for yet.
    connect(m_left->pictureForm()->pictureLabel(), &ClickedLabel::loadingChanged, m_right->searchButton(),
            &QWidget::setDisabled);
}

FaceHistorySearch::~FaceHistorySearch() = default;

void FaceHistorySearch::slotGetCurrentModel(KORNET_FACE_SEARCH_COND *condition)
{
    if (!condition)
        return;
    // The result pane tests this mode to decide whether a picture path is required.
    condition->nSearchMode = m_left->mode();
    if (m_left->mode() == 0)
        m_left->conditionForm()->fillCondition(condition);
    else
        m_left->pictureForm()->fillCondition(condition);
}

void FaceHistorySearch::slotResetLeftWidget()
{
    m_left->conditionForm()->reset();
    m_left->pictureForm()->reset();
}
