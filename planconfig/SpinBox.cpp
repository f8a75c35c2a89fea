/*
 * Wraps a spin box so that its signals carry the row set by setIndex(). Value changes are
 * forwarded with that index, and an event filter turns mouse presses on the spin box into row
 * selection.
 */
#include "SpinBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

QFont tableFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

} // namespace

SpinBox::SpinBox(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(tr("Time(S)"), this))
    , m_spin(new QSpinBox(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_label->setFixedSize(55, 16);
    m_label->setFont(tableFont());
    m_spin->setFixedSize(60, 16);
    m_spin->setFont(tableFont());
    m_spin->setSingleStep(1);
    m_spin->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addWidget(m_spin);
    layout->addStretch();

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &SpinBox::valueChangedSlot);
}

void SpinBox::setMinimum(int minimum)
{
    // Raising the minimum above the current value moves the value and so emits valueChanged().
    m_spin->setMinimum(minimum);
}

void SpinBox::setValue(int value)
{
    // A changed value is reported like a typed one, so setIndex() belongs before this call; until
    // then the index is 0.
    m_spin->setValue(value);
}

int SpinBox::value() const
{
    return m_spin->value();
}

void SpinBox::valueChangedSlot(int value)
{
    emit valueChanged(m_index, value);
}

bool SpinBox::eventFilter(QObject *watched, QEvent *event)
{
    // Presses in the text field go to the inner line edit and never pass here.
    if (watched == m_spin && event->type() == QEvent::MouseButtonPress) {
        emit selectCurIndex(m_index);
        // Returning true keeps the press from the spin box, which would otherwise step.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
