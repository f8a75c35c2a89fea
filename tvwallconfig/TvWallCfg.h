#pragma once

#include <QWidget>

// The "TV Wall" tab of the resource window.
//
// This is the least the resource window needs; the TV-wall configuration
// subsystem replaces it.
class TvWallCfg : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallCfg(QWidget *parent = nullptr);
};
