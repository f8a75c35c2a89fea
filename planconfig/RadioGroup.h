#pragma once

#include <QList>
#include <QWidget>

class QRadioButton;

// A table cell of radio buttons that reports every click with the index of
// the button, the row id and a value.
class RadioGroup : public QWidget
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    void addButtons(const QStringList &texts);
    void setRowData(int rowId, int value);
    void setAutoExclusive(bool exclusive);
    // An index outside the list unchecks every button.
    void setChecked(int index);
    // Unchecks every button and leaves them non-exclusive.
    void uncheckAll();
    int rowId() const { return m_rowId; }
    int value() const { return m_value; }
    QList<QRadioButton *> buttons() const { return m_buttons; }
    // The checked button's index, -1 for none.
    int checkedIndex() const;

signals:
    void signalClick(int index, int rowId, int value);

private:
    QList<QRadioButton *> m_buttons;
    int m_rowId = 0;
    int m_value = 0;
};
