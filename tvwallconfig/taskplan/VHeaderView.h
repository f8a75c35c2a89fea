#pragma once

#include <QHeaderView>

// The task table's vertical header: the weekday names.
class VHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit VHeaderView(QWidget *parent = nullptr);

    static QString dayName(int section);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    // 81 pixels wide, wider where a day's name in the header's font needs it.
    void fitWidth();
};
