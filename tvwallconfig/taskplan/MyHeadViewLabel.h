#pragma once

#include <QLabel>

class QLabel;

// A label over the task table's horizontal header: the total task count, or
// one task's title above its "view", "start time" and "stop time".
class MyHeadViewLabel : public QLabel
{
    Q_OBJECT
public:
    enum Kind { TaskKind = 0, CountKind = 1 };

    MyHeadViewLabel(QWidget *parent, int kind);

    // The count, or the task number of the title.
    void setValue(int value);
    QString titleText() const;
    QString numberText() const;

private:
    int m_kind;
    QLabel *m_title;
    QLabel *m_number = nullptr;
};
