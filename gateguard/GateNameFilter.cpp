/*
 * Deletes a fixed set of Chinese punctuation marks from a string and leaves other characters,
 * ASCII punctuation included, where they are.
 */
#include "GateNameFilter.h"

#include <QStringList>

namespace GateNameFilter {

QString strip(const QString &text)
{
    // In this order, so that "……" and "——" go only as whole pairs.
    static const QStringList kMarks = {
        QStringLiteral("【"), QStringLiteral("】"), QStringLiteral("？"), QStringLiteral("！"),
        QStringLiteral("·"), QStringLiteral("￥"), QStringLiteral("……"), QStringLiteral("（"),
        QStringLiteral("）"), QStringLiteral("——"), QStringLiteral("、"), QStringLiteral("："),
        QStringLiteral("；"), QStringLiteral("“"), QStringLiteral("”"), QStringLiteral("’"),
        QStringLiteral("‘"), QStringLiteral("《"), QStringLiteral("》"), QStringLiteral("，"),
        QStringLiteral("。"),
    };
    // Works on a copy, taking one mark at a time out of the whole text: "张（三）" loses "（", then
    // "）", and comes out as "张三". A lone "…" stays.
    QString out = text;
    for (const QString &mark : kMarks)
        out.remove(mark, Qt::CaseSensitive);
    return out;
}

} // namespace GateNameFilter
