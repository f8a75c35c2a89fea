#pragma once

#include <QWidget>

// The plan configuration window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class PlanConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanConfigWidget(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void setWindowMode();
    void setEmbeddedMode();
    void resetPlanViewEditor();
    void refreshCurrentPage();
    int editorResets() const { return m_editorResets; }
    int cancelCount() const { return m_cancelCount; }
    int refreshCount() const { return m_refreshCount; }

public slots:
    void cancelPlanViewSlot();

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    int m_editorResets = 0;
    int m_cancelCount = 0;
    int m_refreshCount = 0;
};
