/*
 * Wraps one QProgressBar, filling a widget with a translucent background, and passes its value
 * through.
 */
#include "MyProgressBar.h"

#include "DownloadTableLook.h"

#include <QProgressBar>
#include <QVBoxLayout>

MyProgressBar::MyProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setStyleSheet(DownloadTableLook::progressBarStyle());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
}

int MyProgressBar::value() const
{
    return m_bar->value();
}

void MyProgressBar::setValue(int value)
{
    // QProgressBar ignores values outside its range: 101 after 40 leaves the bar at 40.
    m_bar->setValue(value);
}
