/*
 * Shows a row of radio buttons and reports a click as the button's index together with the row id
 * and value last set by setRowData. Indexes follow the order in which buttons were added, and the
 * same numbers serve setChecked and checkedIndex.
 */
#include "RadioGroup.h"

#include <QHBoxLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color:transparent;"));
    auto *layout = new QHBoxLayout(this);
    // Apart enough that one radio's word does not run into the next one's mark.
    layout->setSpacing(10);
    layout->setContentsMargins(1, 1, 1, 1);
}

void RadioGroup::addButtons(const QStringList &texts)
{
    for (const QString &text : texts) {
        auto *button = new QRadioButton(text, this);
        // Counts on over repeated calls: two texts and then three give indexes 0 to 4. The lambda
        // copies the index but reads the row data at click time, so setRowData may come later.
        const int index = m_buttons.size();
        m_buttons << button;
        layout()->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, index]() { emit signalClick(index, m_rowId, m_value); });
    }
}

void RadioGroup::setRowData(int rowId, int value)
{
    m_rowId = rowId;
    m_value = value;
}

void RadioGroup::setAutoExclusive(bool exclusive)
{
    for (QRadioButton *button : qAsConst(m_buttons))
        button->setAutoExclusive(exclusive);
}

// An index outside the buttons, such as -1, clears the selection and leaves each button's
// exclusive setting as it was.
void RadioGroup::setChecked(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive radio button refuses to be unchecked by itself.
    for (QRadioButton *button : qAsConst(m_buttons)) {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

void RadioGroup::uncheckAll()
{
    for (QRadioButton *button : qAsConst(m_buttons)) {
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
}

int RadioGroup::checkedIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked())
            return i;
    }
    // No button is checked.
    return -1;
}
