#pragma once

#include <QPixmap>
#include <QString>

// The picture at path, loaded on first use and then kept in the pixmap cache
// under its path. QPixmap's own loading reads the file's time, and with it
// the local time zone, every time, even when the picture is in its cache: a
// table or button painting many rows or copies of one picture asks here.
QPixmap sharedPicture(const QString &path);
