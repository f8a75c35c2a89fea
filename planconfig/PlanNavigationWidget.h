#pragma once

#include <QWidget>

class EnableRatingWidget;
class LinkageSetWidget;
class PlanEventNavigation;
class PlanEventSelectWidget;
class QStackedWidget;

// The frame of the event-plan wizard: the step column and the three pages.
// The pages check their own input and write it into the plan being edited;
// the frame only turns their signals into page changes and tells its host
// when the wizard ends. The pages read the plan when they are built, so the
// host makes a new frame for every run, after it has set the editing mode.
class PlanNavigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanNavigationWidget(QWidget *parent = nullptr);

    PlanEventNavigation *navigation() const { return m_navigation; }
    PlanEventSelectWidget *eventSelectPage() const { return m_select; }
    LinkageSetWidget *linkageSetPage() const { return m_linkage; }
    EnableRatingWidget *enableRatingPage() const { return m_rating; }
    QStackedWidget *stack() const { return m_stack; }

signals:
    void cancelNavigation();
    void finishNavigation();

public slots:
    void cancelNavigationSlot();
    void turnEventSelectPageSlot();
    void turnLinkageSetPageSlot();
    void turnEnableRatingPageSlot();
    void finishNavigationSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlanEventNavigation *m_navigation;
    PlanEventSelectWidget *m_select;
    LinkageSetWidget *m_linkage;
    EnableRatingWidget *m_rating;
    QStackedWidget *m_stack;
};
