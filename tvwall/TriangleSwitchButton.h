#pragma once

#include <QPushButton>

// The small triangle of the "Bind Details" tab: up when the source table is
// open, down when it is closed.
class TriangleSwitchButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TriangleSwitchButton(QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded = false;
};
