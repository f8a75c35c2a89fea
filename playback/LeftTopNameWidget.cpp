#include "LeftTopNameWidget.h"

#include <QHBoxLayout>
#include <QLabel>

LeftTopNameWidget::LeftTopNameWidget(QWidget *parent)
    : QWidget(parent)
{
    // The corner of the time axis: the axis beside it sits on the scroll
    // area's own ground, and so does its caption, whatever the skin shows
    // behind the page (a dark photo left "channel" at 1.3:1).
    setAutoFillBackground(true);
    auto *label = new QLabel(tr("channel"), this);
    label->setStyleSheet(QStringLiteral(
        "QLabel{ padding-left:2px; color:#333333; font-size:12px; font-family:\"微软雅黑\"; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
}
