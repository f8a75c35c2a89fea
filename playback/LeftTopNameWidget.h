#pragma once

#include <QWidget>

// The caption cell above the names column of the time line.
class LeftTopNameWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LeftTopNameWidget(QWidget *parent = nullptr);
};
