/*
 * Turns outside texts into file names and joins them into paths that stay below a root folder.
 * component() encodes one text, join() puts the parts together, and isUnder() checks the result;
 * an empty path from join() means refusal.
 */
#include "SafeStorePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isSafeChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'
           || c == '_' || c == '-';
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString SafeStorePath::component(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A leading '_' is kept for the hex form, so the two forms cannot meet: "a/" becomes "_612f",
    // and a text "_612f" is itself encoded.
    bool clean = !bytes.isEmpty() && bytes != "." && bytes != ".." && !bytes.startsWith('_');
    for (int i = 0; clean && i < bytes.size(); ++i)
        clean = isSafeChar(bytes.at(i));
    if (clean)
        return text;
    return QLatin1Char('_') + QString::fromLatin1(bytes.toHex());
}

QString SafeStorePath::join(const QString &root, const QStringList &parts)
{
    if (root.isEmpty())
        return QString();
    QString path = QDir(root).absolutePath();
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
            || part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')))
            return QString();
        path = QDir(path).filePath(part);
    }
    return isUnder(root, path) ? path : QString();
}

bool SafeStorePath::isUnder(const QString &root, const QString &path)
{
    const QString cleanRoot = QDir::cleanPath(QDir(root).absolutePath());
    const QString cleanPath = QDir::cleanPath(QDir(root).absoluteFilePath(path));
    // The added slash keeps "/data/store2" from passing as a path under "/data/store", and also
    // rules out the root itself.
    if (!cleanPath.startsWith(withSlash(cleanRoot)))
        return false;
    const QString canonicalRoot = QFileInfo(cleanRoot).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return true;   // nothing of it exists yet, so no link can lead out
    // The deepest part of the path that exists decides where it really is.
    QString existing = cleanPath;
    // Climbs one folder at a time, since canonicalFilePath is empty for a path that does not
    // exist, and stops at the root at the latest.
    while (!QFileInfo::exists(existing) && existing.size() > cleanRoot.size()) {
        if (QFileInfo(existing).isSymLink())
            return false;   // a dangling link would be written through
        existing = QFileInfo(existing).absolutePath();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical == canonicalRoot || canonical.startsWith(withSlash(canonicalRoot));
}
