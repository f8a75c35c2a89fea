/*
 * Constructs an empty widget that just hands its parent to QWidget.
 */
#include "TvWallCfg.h"

TvWallCfg::TvWallCfg(QWidget *parent)
    : QWidget(parent)
{
}
