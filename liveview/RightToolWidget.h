#pragma once

#include <QWidget>

// The tool column beside a live page's grid, framed by a line on its left,
// right and bottom edges.
class RightToolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RightToolWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
