/*
 * Builds a header caption from nested labels: a title on top and, below it, either one number or a
 * row of three captions. The kind given to the constructor fixes this structure, and setValue
 * later writes to the number or to the title to match.
 */
#include "MyHeadViewLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Parts have no left border, and lower ones no top border either, so that neighbours share a
// single line instead of drawing two.
QLabel *headerPart(const QString &text, QWidget *parent, bool below)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // The padding keeps two captions side by side apart.
    label->setStyleSheet(QStringLiteral("QLabel{ background-color:#edf1f7; color:#343434; border:1px solid lightgray; "
                                        "border-left:none; padding:0px 4px; %1 }")
                             .arg(below ? QStringLiteral("border-top:none;") : QString()));
    return label;
}

} // namespace

MyHeadViewLabel::MyHeadViewLabel(QWidget *parent, int kind)
    : QLabel(parent)
    , m_kind(kind)
    , m_title(headerPart(kind == CountKind ? tr("count") : QString(), this, false))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    if (kind == CountKind) {
        m_number = headerPart(QStringLiteral("0"), this, true);
        layout->addWidget(m_number);
    } else {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const QString &text : {tr("view"), tr("start time"), tr("stop time")})
            row->addWidget(headerPart(text, this, true));
        layout->addLayout(row);
    }
    // Stays hidden until HHeaderView paints the matching section, gives the label its geometry and
    // shows it.
    hide();
}

void MyHeadViewLabel::setValue(int value)
{
    // Must test the same kind as the constructor, because m_number is null in a task label.
    if (m_kind == CountKind)
        m_number->setText(QString::number(value));
    else
        m_title->setText(tr("task %1").arg(value));
}

QString MyHeadViewLabel::titleText() const
{
    return m_title->text();
}

QString MyHeadViewLabel::numberText() const
{
    return m_number ? m_number->text() : QString();
}
