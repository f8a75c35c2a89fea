#pragma once

#include <QTreeWidget>

// The menu rights of a sub-station user: "Menu Right" over Preview,
// PlayBack, AlarmManage, LogFind and Remote. Item i of the walk (0 the top)
// stands for byte i of the user's Right.
class RightTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit RightTree(QWidget *parent = nullptr);
    ~RightTree() override;

    // Ticks every right whose byte is 'R'; unticks the rest.
    void showRights(const char *right, int size);
    // The items in walk order.
    QList<QTreeWidgetItem *> walk() const;
};
