#pragma once

#include <QString>
#include <QStringList>

// Paths below a store folder built from texts a device or terminal gave
// (serial numbers, picture names, face and person ids). Each such text
// becomes one safe file-name component, and the joined path must stay under
// the root, also after following the links of the folders that exist.
class SafeStorePath
{
public:
    // The text when it is made only of [A-Za-z0-9._-], does not begin with
    // '_' and is neither empty, "." nor ".."; otherwise '_' followed by the
    // hex of its UTF-8 bytes ("_" for an empty text). Distinct texts give
    // distinct components.
    static QString component(const QString &text);

    // root joined with the parts, each already a component (see above) or
    // a name of the program's own; empty when a part holds a separator or
    // is "." or "..", or when the result would not lie under root.
    static QString join(const QString &root, const QStringList &parts);

    // True when path lies strictly under root: lexically, and for the
    // deepest folder of path that exists, after canonicalising both.
    static bool isUnder(const QString &root, const QString &path);
};
