/*
 * Shows two search forms as sections and remembers the open one as the search mode. The expand and
 * collapse signals of both title bars end in openSection, which sets mode, titles and visibility
 * together so that they stay in step.
 */
#include "SearchModelLeftWidget.h"

#include "ContentTitleWidget.h"
#include "FaceHistoryByCondition.h"
#include "FaceHistoryByPicture.h"

#include <QLabel>
#include <QVBoxLayout>

SearchModelLeftWidget::SearchModelLeftWidget(QWidget *parent)
    : QWidget(parent)
    , m_conditionTitle(new ContentTitleWidget(this))
    , m_condition(new FaceHistoryByCondition(this))
    , m_pictureTitle(new ContentTitleWidget(this))
    , m_picture(new FaceHistoryByPicture(this))
{
    m_conditionTitle->titleLabel()->setText(tr("Condition Search"));
    m_pictureTitle->titleLabel()->setText(tr("Picture Search"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_conditionTitle);
    layout->addWidget(m_condition);
    layout->addWidget(m_pictureTitle);
    layout->addWidget(m_picture);
    layout->addStretch();
    connect(m_pictureTitle, &ContentTitleWidget::CollapseContent, this, &SearchModelLeftWidget::CollapsePic);
    connect(m_pictureTitle, &ContentTitleWidget::ExpandContent, this, &SearchModelLeftWidget::ExpandPic);
    connect(m_conditionTitle, &ContentTitleWidget::CollapseContent, this, &SearchModelLeftWidget::CollapseCond);
    connect(m_conditionTitle, &ContentTitleWidget::ExpandContent, this, &SearchModelLeftWidget::ExpandCond);
    // Sets the starting state; without it both forms would be visible.
    openSection(0);
}

SearchModelLeftWidget::~SearchModelLeftWidget() = default;

void SearchModelLeftWidget::openSection(int mode)
{
    // 0 is the condition form and 1 the picture form; any other value would hide both.
    m_mode = mode;
    m_conditionTitle->setExpanded(mode == 0);
    m_condition->setVisible(mode == 0);
    m_pictureTitle->setExpanded(mode == 1);
    m_picture->setVisible(mode == 1);
}

// Closing a section opens the other one, so folding the picture form away switches the search to
// conditions.
void SearchModelLeftWidget::CollapsePic() { openSection(0); }
void SearchModelLeftWidget::ExpandPic() { openSection(1); }
void SearchModelLeftWidget::CollapseCond() { openSection(1); }
void SearchModelLeftWidget::ExpandCond() { openSection(0); }
