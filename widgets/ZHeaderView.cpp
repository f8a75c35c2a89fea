/*
 * Keeps a check state per column and draws the matching picture over the normally painted section.
 * A press stores the new state, reports it and repaints, while setCheckState stores and repaints
 * without a signal. Columns missing from the maps count as unchecked and as having no box.
 * sectionSizeFromContents and paintSection place the box by the same formula, so they have to
 * change together.
 */
#include "ZHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

ZHeaderView::ZHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // For queued receivers and signal spies of signalCheckBoxStateChange.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:white;color: #3a6888;padding-left: 4px;"
        "border: 1px solid #6c6c6c;border-style:hidden; border-bottom-style:solid;"
        "border-bottom-width:1px;border-bottom-color:#c7d3df;border-top-style:hidden;height:35px;}"
        "font-size:12px;"));
}

ZHeaderView::~ZHeaderView() = default;

void ZHeaderView::setCheckable(int column, bool on)
{
    m_checkableColumns[column] = on;
}

bool ZHeaderView::setCheckState(int state, int column)
{
    if (column < 0 || column > m_checkStates.size())
        return false;
    m_checkStates[column] = state;
    updateSection(column);
    return true;
}

void ZHeaderView::mousePressEvent(QMouseEvent *event)
{
    QHeaderView::mousePressEvent(event);
    const int index = logicalIndexAt(event->pos());
    emit sectionClicked(index);

    if (m_checkableColumns.value(index, false)) {
        // Unchecked and partially checked both become checked, and checked becomes unchecked. A
        // press never produces the partial state; that comes only through setCheckState.
        const int state = m_checkStates.value(index, Qt::Unchecked) == Qt::Checked ? Qt::Unchecked
                                                                                   : Qt::Checked;
        m_checkStates[index] = state;
        // The state is stored before the signal, so a slot that calls checkState reads the new
        // value, and one that calls setCheckState has the last word.
        emit signalCheckBoxStateChange(Qt::CheckState(state), index);
    }
    // logicalIndexAt gives -1 where there is no section, and then nothing needs repainting.
    if (index >= 0)
        updateSection(index);
}

namespace {
// The room kept between the box and the section's side.
constexpr int kBoxMargin = 4;

// Measures the unchecked picture for all three states, so the room is right only while the
// pictures are equally wide.
int boxWidth()
{
    return QPixmap(QStringLiteral(":/common/checkbox")).width();
}
} // namespace

QSize ZHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!m_checkableColumns.value(logicalIndex, false))
        return size;
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                 : QString();
    // The box's left side lies a text's width and half a box left of the
    // middle.
    const int need = 2 * (fontMetrics().horizontalAdvance(text) + boxWidth() / 2 + kBoxMargin);
    // With a text 40 wide and a box 16 wide, need is 2 * (40 + 8 + 4) = 104. paintSection then
    // puts the box at 52 - 8 - 40 = 4, exactly kBoxMargin from the left side.
    size.setWidth(qMax(size.width(), need));
    return size;
}

void ZHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The same painter goes on to the other sections, so changes made by the base painting are
    // undone.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();

    if (!m_checkableColumns.value(logicalIndex, false))
        return;

    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                 : QString();
    QString picture;
    switch (m_checkStates.value(logicalIndex, Qt::Unchecked)) {
    case Qt::Unchecked:
        picture = QStringLiteral(":/common/checkbox");
        break;
    case Qt::PartiallyChecked:
        picture = QStringLiteral(":/common/checkbox_indeterm");
        break;
    case Qt::Checked:
        picture = QStringLiteral(":/common/checkbox_checked");
        break;
    // setCheckState takes any int; a value that is no Qt::CheckState draws no box.
    default:
        return;
    }
    const QPixmap pixmap(picture);
    // Inside its section even where the table gives the section less than
    // it asks for.
    const int x = qMax(rect.left() + kBoxMargin,
                       rect.left() + rect.width() / 2 - pixmap.width() / 2 - fontMetrics().horizontalAdvance(text));
    const int y = rect.top() + rect.height() / 2 - pixmap.height() / 2;
    painter->drawPixmap(x, y, pixmap);
}
