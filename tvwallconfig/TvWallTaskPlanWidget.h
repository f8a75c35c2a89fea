#pragma once

#include <QWidget>

// The TV-wall task page of the plan configuration window.
//
// This is the least the plan configuration window needs; the TV-wall
// configuration subsystem replaces it.
class TvWallTaskPlanWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallTaskPlanWidget(QWidget *parent = nullptr);

    void refreshTvWallInfo();
    int refreshCount() const { return m_refreshCount; }

private:
    int m_refreshCount = 0;
};
