/*
 * Horizontal table header that lays label widgets over its sections: a count label on section 0
 * and four task labels, each across three sections.
 */
#include "HHeaderView.h"

#include "MyHeadViewLabel.h"

HHeaderView::HHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_count(new MyHeadViewLabel(this, MyHeadViewLabel::CountKind))
{
    setDefaultSectionSize(81);
    setFixedHeight(40);
    for (int task = 1; task <= 4; ++task) {
        m_tasks[task - 1] = new MyHeadViewLabel(this, MyHeadViewLabel::TaskKind);
        m_tasks[task - 1]->setValue(task);
    }
}

void HHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex == 0) {
        m_count->setGeometry(rect);
        m_count->show();
    } else if (logicalIndex % 3 == 1 && logicalIndex <= 10) {
        // Sections 1, 4, 7 and 10 start a group, so section 7 picks m_tasks[2]; the width is three
        // times that of the group's first section.
        MyHeadViewLabel *label = m_tasks[(logicalIndex - 1) / 3];
        label->setGeometry(rect.left(), rect.top(), sectionSize(logicalIndex) * 3, rect.height());
        label->show();
    }
}
