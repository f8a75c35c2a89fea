#pragma once

#include "DetachablePage.h"

class LazyPage;
class QStackedWidget;
class QVBoxLayout;
class VisitorCtrlBar;
class VisitorLogingQueryWidget;
class VisitorRegisterWidget;

// The visitor system window: "Access registration" and "Access record" over
// the alarm status bar. It runs docked in the main window's page stack or as
// a window of its own; isDragout() tells which.
class VisitorSystemWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit VisitorSystemWidget(QWidget *parent = nullptr);

    // The alarm status bar under the pages; the main window makes it and
    // connects it.
    void setStatusBar(QWidget *bar);
    QWidget *statusBar() const { return m_statusBar; }

    VisitorCtrlBar *ctrlBar() const { return m_ctrlBar; }
    VisitorRegisterWidget *registerPage() const { return m_register; }
    // Made when first shown, or here when asked for earlier.
    VisitorLogingQueryWidget *recordPage();
    QStackedWidget *stack() const { return m_stack; }

public slots:
    void showRecordInOutPageSlot();
    void showRegisterInOutPageSlot();
    void changeCurrentTimeSlot(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VisitorCtrlBar *m_ctrlBar;
    LazyPage *m_record;
    VisitorRegisterWidget *m_register;
    QStackedWidget *m_stack;
    QVBoxLayout *m_layout;
    QWidget *m_statusBar = nullptr;
};
