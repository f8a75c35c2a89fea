#pragma once

#include "TaskPanelExport.h"

#include <QFrame>

class QToolButton;
class QVBoxLayout;
class zulTavrexTaskPanelScheme;

// One titled box of a task panel. Its content goes into groupLayout(); a
// folded box shows its title only. An expandable box folds and unfolds when
// its title is clicked.
class TASKPANEL_EXPORT zulTaskBox : public QFrame
{
    Q_OBJECT
public:
    zulTaskBox(const QString &title, bool expandable = true, QWidget *parent = nullptr);
    ~zulTaskBox() override;

    QVBoxLayout *groupLayout() const { return m_groupLayout; }
    QToolButton *titleButton() const { return m_title; }
    QWidget *body() const { return m_body; }
    QString title() const;
    bool isExpandable() const { return m_expandable; }
    bool isFolded() const { return m_folded; }
    void setScheme(const zulTavrexTaskPanelScheme *scheme);

public slots:
    // true hides the content, false shows it.
    void foldMe(bool fold);

signals:
    void foldChanged(bool folded);

private slots:
    void onTitleClicked();

private:
    void updateArrow();

    QToolButton *m_title;
    QWidget *m_body;
    QVBoxLayout *m_groupLayout;
    bool m_expandable;
    bool m_folded = false;
};
