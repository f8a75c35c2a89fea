/*
 * Packs a name, an IC number and an index into one file-name key and takes such a key apart again.
 * Escaping "_" inside the sections is what lets parse split on it.
 */
#include "GatePersonKey.h"

#include <QCryptographicHash>
#include <QStringList>

namespace GatePersonKey {

namespace {

bool keptAsIs(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

QString encodeSection(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QString out;
    for (const char c : utf8) {
        // "李" is the bytes E6 9D 8E and becomes "%E6%9D%8E". The uchar cast keeps a signed char
        // from widening to FFFFFFE6.
        if (keptAsIs(c))
            out += QLatin1Char(c);
        else
            out += QLatin1Char('%') + QString::number(uint(uchar(c)), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    if (out.size() <= kMaxSection)
        return out;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex());
    // 100 - 1 - 40 hex digits of SHA-1 leaves 59 characters of the escaped text.
    int cut = kMaxSection - 1 - digest.size();
    // Never cut inside an escape.
    while (cut > 0 && (out.at(cut - 1) == QLatin1Char('%') || (cut >= 2 && out.at(cut - 2) == QLatin1Char('%'))))
        --cut;
    return out.left(cut) + QLatin1Char('~') + digest;
}

QString decodeSection(const QString &section)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(section.toUtf8()));
}

QString make(const QString &name, const QString &icNumber, int index)
{
    // The three-argument arg() fills all places in one pass, so a "%5F" inside a name is not taken
    // for a place marker.
    return QStringLiteral("%1_%2_%3").arg(encodeSection(name), encodeSection(icNumber), QString::number(index));
}

Parts parse(const QString &key)
{
    // Split before decoding, or a decoded "_" would act as a separator.
    const QStringList sections = key.split(QLatin1Char('_'));
    Parts parts;
    parts.name = decodeSection(sections.value(0));
    parts.icNumber = decodeSection(sections.value(1));
    parts.index = sections.value(2).toInt();
    return parts;
}

} // namespace GatePersonKey
