#pragma once

#include <QWidget>

// The e-map page, always docked in the main window's page stack.
//
// This is the least the main window needs; the e-map subsystem replaces it.
class EMapMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EMapMainWidget(QWidget *parent = nullptr);
};
