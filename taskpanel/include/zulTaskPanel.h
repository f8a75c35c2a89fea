#pragma once

#include "TaskPanelExport.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class zulTaskBox;
class zulTavrexTaskPanelScheme;

// A vertical stack of task boxes (or any widgets) with the panel's scheme.
class TASKPANEL_EXPORT zulTaskPanel : public QWidget
{
    Q_OBJECT
public:
    explicit zulTaskPanel(QWidget *parent = nullptr);
    ~zulTaskPanel() override;

    // Appends the widget below the ones added before; a task box takes the
    // panel's scheme.
    void addWidget(QWidget *widget);
    void addStretch(int stretch = 0);
    // The scheme is not owned; it applies to the boxes added before and after.
    void setScheme(const zulTavrexTaskPanelScheme *scheme);
    const zulTavrexTaskPanelScheme *scheme() const { return m_scheme; }
    // The boxes added, in order, that still exist.
    QList<zulTaskBox *> boxes() const;

private:
    QVBoxLayout *m_layout;
    QList<QPointer<zulTaskBox>> m_boxes;
    const zulTavrexTaskPanelScheme *m_scheme = nullptr;
};
