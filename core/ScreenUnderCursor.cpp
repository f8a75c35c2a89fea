/*
 * Asks Qt for the screen holding the pointer and falls back when none does.
 */
#include "ScreenUnderCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QScreen *screenUnderCursor()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}
