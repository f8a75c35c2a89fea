/*
 * Stacks widgets in a vertical layout and remembers the task boxes among them, so that a scheme
 * reaches boxes added before or after it was set.
 */
#include "zulTaskPanel.h"

#include "zulTaskBox.h"
#include "zulTavrexTaskPanelScheme.h"

#include <QVBoxLayout>

zulTaskPanel::zulTaskPanel(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
}

zulTaskPanel::~zulTaskPanel() = default;

void zulTaskPanel::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    m_layout->addWidget(widget);
    if (auto *box = qobject_cast<zulTaskBox *>(widget)) {
        m_boxes.append(box);
        box->setScheme(m_scheme);
    }
}

void zulTaskPanel::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void zulTaskPanel::setScheme(const zulTavrexTaskPanelScheme *scheme)
{
    m_scheme = scheme;
    // Null is remembered for later boxes, but the present ones keep their look.
    if (!scheme)
        return;
    setStyleSheet(scheme->panelStyleSheet());
    for (zulTaskBox *box : boxes())
        box->setScheme(scheme);
}

QList<zulTaskBox *> zulTaskPanel::boxes() const
{
    QList<zulTaskBox *> out;
    for (const QPointer<zulTaskBox> &box : m_boxes) {
        // The QPointer turns null when its box is deleted, so such entries are passed over.
        if (box)
            out.append(box);
    }
    return out;
}
