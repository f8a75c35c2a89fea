/*
 * Reads a recording's type from the text at the end of the file and its device and channel from
 * the file name, and builds the name for a saved copy.
 */
#include "LocalFileIdentity.h"

#include "CheckedMath.h"

#include <QFile>
#include <QFileInfo>

// Text such as "a:3" gives 3; anything after a NUL is ignored. Without a colon the previous type
// stays, and a value that is no number gives 0.
int LocalFileIdentity::fileType(const QByteArray &trailer, int previous)
{
    QByteArray text = trailer.left(kTrailerSize);
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    const int colon = text.indexOf(':');
    if (colon < 0)
        return previous;
    return text.mid(colon + 1).toInt();
}

QByteArray LocalFileIdentity::readTrailer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A file shorter than a trailer has none.
    if (file.size() < kTrailerSize || !file.seek(file.size() - kTrailerSize))
        return QByteArray();
    return file.read(kTrailerSize);
}

// "12_0_x" gives device 12 and channel 1, as the name counts channels from 0. A name without an
// underscore serves as both numbers.
void LocalFileIdentity::channelOf(const QString &baseName, int *devId, int *channel)
{
    const int first = baseName.indexOf(QLatin1Char('_'));
    QString devText = baseName;
    QString channelText = baseName;
    if (first >= 0) {
        devText = baseName.left(first);
        const int second = baseName.indexOf(QLatin1Char('_'), first + 1);
        channelText = second >= 0 ? baseName.mid(first + 1, second - first - 1) : baseName.mid(first + 1);
    }
    if (devId)
        *devId = devText.toInt();
    if (channel)
        *channel = CheckedMath::add(channelText.toInt(), 1);
}

// For "/v/a.b.mp4", device "12" and channel 3 the result is "/v/12_3_a.b.mp4".
QString LocalFileIdentity::copyTarget(const QString &chosen, const QString &devIdText, int channel,
                                      const QString &defaultSuffix)
{
    const QFileInfo target(chosen);
    const QString suffix = target.suffix().isEmpty() ? defaultSuffix : target.suffix();
    return QStringLiteral("%1/%2_%3_%4.%5")
        .arg(target.absolutePath(), devIdText, QString::number(channel), target.completeBaseName(), suffix);
}
