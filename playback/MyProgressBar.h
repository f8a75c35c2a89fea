#pragma once

#include <QWidget>

class QProgressBar;

// The progress cell of a downloading row: one bar from 0 to 100.
class MyProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit MyProgressBar(QWidget *parent = nullptr);

    int value() const;
    void setValue(int value);
    QProgressBar *bar() const { return m_bar; }

private:
    QProgressBar *m_bar;
};
