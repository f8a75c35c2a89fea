#pragma once

#include <QWidget>

// The "Gate Manage" tab of the resource window: the persons of the gate
// terminals.
//
// This is the least the resource window needs; the gate-guard subsystem
// replaces it.
class GateManage : public QWidget
{
    Q_OBJECT
public:
    explicit GateManage(QWidget *parent = nullptr);
};
