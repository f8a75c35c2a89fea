#pragma once

#include <QString>

// Text from outside (a path, a device's or a terminal's name, an archive's
// entry, an error that holds one) as a log line may carry it: backslashes
// and every control, format and line-separator character escaped, so that
// no such text can end the line it is in or forge the next one.
QString logEscaped(const QString &text);
// The same in double quotes (a quote inside escaped too), for one value
// whose bounds the reader must see.
QString logQuoted(const QString &text);
