#pragma once

#include <QPushButton>
#include <QVariant>

// A checkable button carrying a row value; the event list's favourite mark.
class ToggleButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ToggleButton(QWidget *parent = nullptr);

    void setData(const QVariant &value);
    QVariant data() const { return m_rowValue; }

signals:
    void onSignalFavorate(int row, bool checked);

public slots:
    void onSlotToggled(bool checked);

private:
    QVariant m_rowValue;
};
