#pragma once

#include <QWidget>

class Label;
class PlanNavigationWidget;
class QLineEdit;

// The page that runs the event-plan wizard: the plan's name and description
// above the three steps. On finish it checks the name, writes the operation
// log and has the event-plan manager store the plan being edited. A new page
// is made for every run, after the editing mode has been set.
class PlanEventWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanEventWidget(QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *descriptionEdit() const { return m_description; }
    PlanNavigationWidget *wizard() const { return m_wizard; }
    QString title() const;

signals:
    void cancelNavigation();
    void finishNavigation();

public slots:
    void cancelNavigationSlot();
    void finishNavigationSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_title;
    QLineEdit *m_name;
    QLineEdit *m_description;
    PlanNavigationWidget *m_wizard;
};
