#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The pop-up column of six split buttons (1, 4, 9, 16, 25, 36 windows) that
// the playback bar offers; a click reports the window count, after the click
// has been handled.
class WindowSplitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WindowSplitWidget(QWidget *parent = nullptr);

    // The buttons from top to bottom.
    QList<QPushButton *> buttons() const { return m_buttons; }
    static const QList<int> &counts();

signals:
    void signalSplitWnd(int num);

public slots:
    void onSlotButtonClicked();

private:
    QVBoxLayout *m_layout;
    QList<QPushButton *> m_buttons;
};
