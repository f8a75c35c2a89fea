#pragma once

#include <QScrollArea>

// The scroll area of a card strip: reports its scroll position and viewport
// height whenever they change.
class QuScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit QuScrollArea(QWidget *parent = nullptr);

signals:
    void sig_setY(int Y);
    void sig_setViewportHeight(int height);

public slots:
    void onSlotScrollHeight(int height);
    void Fire_emitSignals();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
