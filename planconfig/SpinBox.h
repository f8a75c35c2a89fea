#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

// The labelled play-time editor of one row of the plan-view window table.
// A press on the spin box's frame or arrows selects the row instead of
// stepping; typing, the arrow keys and the wheel still change the value.
class SpinBox : public QWidget
{
    Q_OBJECT
public:
    explicit SpinBox(QWidget *parent = nullptr);

    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setMinimum(int minimum);
    void setValue(int value);
    int value() const;
    QSpinBox *spinBox() const { return m_spin; }

signals:
    // Row index (1-based) and the new value.
    void valueChanged(int index, int value);
    void selectCurIndex(int index);

public slots:
    void valueChangedSlot(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_index = 0;
    QLabel *m_label;
    QSpinBox *m_spin;
};
