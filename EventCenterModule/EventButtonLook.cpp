/*
 * Supplies the shared style sheet of the event pages' text buttons; a checked button looks like a
 * hovered one.
 */
#include "EventButtonLook.h"

QString EventButtonLook::framed()
{
    return QStringLiteral("QPushButton{ background:#ffffff; color:#434343; border:1px solid #c8c9cd; border-radius:3px;"
                          " padding:2px 6px; }"
                          "QPushButton:hover, QPushButton:pressed, QPushButton:checked{ color:#0676d1;"
                          " border-color:#0785ec; }");
}
