/*
 * Compares stored virtual screens and their bound outputs with the decoder's answers. Each stored
 * screen is matched by id and exact rectangle, then its bindings are looked up among the reported
 * members. A screen without a match only lowers the count, while an output outside its screen ends
 * the comparison.
 */
#include "TvWallSceneCheck.h"

#include "DecoderVirtualInfo.h"

namespace {

// A field filled to its last byte has no terminator, so the length is bounded by its size.
QString text(const char *field, size_t size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

// Shared edges count as inside.
bool contains(const VirtualScreenDBInfo &row, const DecoderVirtualInfo::Area &area)
{
    return row.left <= area.left && row.top <= area.top && area.right <= row.right && area.bottom <= row.bottom;
}

} // namespace

TvWallSceneCheck TvWallSceneCheck::compare(const QList<const char *> &infos, const QList<VirtualScreenDBInfo> &rows,
                                           const QList<DecodingDBInfo> &bindings)
{
    TvWallSceneCheck check;
    for (const VirtualScreenDBInfo &row : rows) {
        const QString screenId = text(row.screenID, sizeof row.screenID);
        for (const char *block : infos) {
            const DecoderVirtualInfo info(block);
            for (int e = 0; e < info.count(); ++e) {
                const DecoderVirtualInfo::Area a = info.screenArea(e);
                if (info.screenId(e) == screenId && a.left == row.left && a.top == row.top && a.right == row.right
                    && a.bottom == row.bottom)
                    ++check.sameVScreen;
            }
        }
        for (const DecodingDBInfo &binding : bindings) {
            if (text(binding.screenID, sizeof binding.screenID) != screenId)
                continue;
            const QString output = text(binding.decodeid, sizeof binding.decodeid);
            for (const char *block : infos) {
                const DecoderVirtualInfo info(block);
                const int e = info.indexOf(screenId);
                if (e < 0)
                    continue;
                int m = 0;
                while (m < info.memberCount(e) && info.memberId(e, m) != output)
                    ++m;
                // An output this block does not list under the screen decides nothing;
                // isConfigSame becomes true only after at least one is found inside.
                if (m == info.memberCount(e))
                    continue;
                if (!contains(row, info.memberArea(e, m))) {
                    // Reset needed, as an earlier output may have set it; matches() then fails
                    // whatever the counts.
                    check.isConfigSame = false;
                    return check;
                }
                ++check.sameMonitor;
                check.isConfigSame = true;
            }
        }
    }
    return check;
}
