#include "HHeaderView.h"

#include "MyHeadViewLabel.h"

namespace {
constexpr int kColumnWidth = 81;
} // namespace

HHeaderView::HHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    // The captions sit on the viewport, so they scroll with their sections.
    , m_count(new MyHeadViewLabel(viewport(), MyHeadViewLabel::CountKind))
{
    setDefaultSectionSize(kColumnWidth);
    setFixedHeight(40);
    for (int task = 1; task <= 4; ++task) {
        m_tasks[task - 1] = new MyHeadViewLabel(viewport(), MyHeadViewLabel::TaskKind);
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
        MyHeadViewLabel *label = m_tasks[(logicalIndex - 1) / 3];
        label->setGeometry(rect.left(), rect.top(), sectionSize(logicalIndex) * 3, rect.height());
        label->show();
    }
}

void HHeaderView::showEvent(QShowEvent *event)
{
    // 81 px a column, more where a task's three captions (view, start and
    // stop time) need it.
    int least = kColumnWidth;
    for (MyHeadViewLabel *task : m_tasks) {
        task->ensurePolished();
        least = qMax(least, (task->sizeHint().width() + 2) / 3);
    }
    if (defaultSectionSize() != least)
        setDefaultSectionSize(least);
    QHeaderView::showEvent(event);
}
