#pragma once

#include <QWidget>

class PlanEventNavigation;
class QHBoxLayout;
class TvWallSteps;

// The step area of the TV-wall wizard: the step column beside the step page.
class TvWallNavigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallNavigationWidget(QWidget *parent = nullptr);

    // Whether the layout editor's joins or split changed (a modified wall
    // then loses its task plans).
    bool isLayoutChanged() const;
    PlanEventNavigation *stepColumn() const { return m_stepColumn; }
    TvWallSteps *steps() const { return m_steps; }

signals:
    void signalCancel();
    void signalFinish();

private slots:
    void onSlotStepClicked(int btindex);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    PlanEventNavigation *m_stepColumn;
    TvWallSteps *m_steps;
};
