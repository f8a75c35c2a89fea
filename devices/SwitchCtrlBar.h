#pragma once

#include <QPushButton>

// The bar between the discovered and the managed devices: a left click folds
// or unfolds the discovered list and reports the new collapsed state.
class SwitchCtrlBar : public QPushButton
{
    Q_OBJECT
public:
    explicit SwitchCtrlBar(QWidget *parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    // Sets the look without a signal.
    void setListShown(bool shown);

signals:
    void clicked(bool collapsed);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showState();

    bool m_collapsed = false;
};
