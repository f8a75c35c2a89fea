#pragma once

#include "ISelectableCard.h"

#include <QWidget>

// An event card of the event centre. A click selects it; the flow layout
// holding the cards unselects the others.
class PreviewEventWidget : public QWidget, public ISelectableCard
{
    Q_OBJECT
public:
    explicit PreviewEventWidget(QWidget *parent = nullptr);
    ~PreviewEventWidget() override;

    bool isSelected() const { return m_selected; }
    void unselect() override;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};
