#pragma once

#include <QWidget>

// The alarm status bar under the home page. Only its signals for now; the
// bar itself (counters by level, sound and pop-up switches) comes with the
// login and lock-screen work.
class BottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BottomWidget(QWidget *parent = nullptr);
    ~BottomWidget() override;

signals:
    void onClickedTotal();
    void onClickedAlarm();
    void onClickedImportant();
    void onClickedNormal();
    void onClickedNotice();
    void onClickedShutPopup();
};
