/*
 * Wraps a QCheckBox in a transparent cell and adds a row index and a small key-value store. Clicks
 * on the inner box pass through stateChangedSlot, which adds the index held at that moment.
 */
#include "CheckBox.h"

#include <QCheckBox>
#include <QHBoxLayout>

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_box(new QCheckBox(text, this))
    , m_layout(new QHBoxLayout(this))
    , m_index(text.toInt())
{
    m_box->setFixedSize(48, 16);
    m_box->setStyleSheet(QStringLiteral(
        "QCheckBox{ background:transparent; }"
        "QCheckBox::indicator:unchecked{ background:transparent;image:url(:/common/checkbox); }"
        "QCheckBox::indicator:indeterminate{ image:url(:/common/checkbox_indeterm); }"
        "QCheckBox::indicator:checked{ background:transparent;image:url(:/common/checkbox_checked); }"));

    m_layout->setContentsMargins(5, 5, 5, 5);
    // The stretches take the spare width, so the box sits at the right edge.
    m_layout->addStretch(1);
    m_layout->addStretch(1);
    m_layout->addWidget(m_box);
    setStyleSheet(QStringLiteral("QWidget{ background:transparent; }"));

    // QCheckBox emits clicked for the user's clicks but not for setCheckState, which keeps changes
    // from code silent.
    connect(m_box, &QCheckBox::clicked, this, &CheckBox::stateChangedSlot);
}

CheckBox::~CheckBox() = default;

void CheckBox::setIndex(int index)
{
    m_index = index;
}

void CheckBox::setText(const QString &text)
{
    // Only the shown text changes; a renumbered row needs setIndex as well.
    m_box->setText(text);
}

Qt::CheckState CheckBox::checkState() const
{
    return m_box->checkState();
}

void CheckBox::setCheckState(Qt::CheckState state)
{
    m_box->setCheckState(state);
}

void CheckBox::setData(int key, const QVariant &value)
{
    m_data[key] = value;
}

QVariant CheckBox::data(int key) const
{
    // An unknown key gives an invalid QVariant and adds no entry.
    return m_data.value(key);
}

void CheckBox::stateChangedSlot(bool checked)
{
    emit stateChanged(m_index, checked);
}
