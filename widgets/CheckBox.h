#pragma once

#include <QMap>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;

// The check-box cell of a table row. Reports user clicks only, with the row
// index; setting the state from code emits nothing.
class CheckBox : public QWidget
{
    Q_OBJECT
public:
    // The text is the row number shown; it is also read as the index (0 when not a number).
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);
    ~CheckBox() override;

    void setIndex(int index);
    int index() const { return m_index; }
    void setText(const QString &text);
    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    void setData(int key, const QVariant &value);
    QVariant data(int key) const;

signals:
    void stateChanged(int index, bool state);

public slots:
    void stateChangedSlot(bool checked);

private:
    QCheckBox *m_box;
    QHBoxLayout *m_layout;
    int m_index;
    QMap<int, QVariant> m_data;
};
