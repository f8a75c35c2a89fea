/*
 * Packs a tree item's ids into fixed-width text for a drag and reads them back on the drop side.
 * The writer pads each number to its width, so the reader can cut by position without separators.
 * Plan-view text is only written here; device text goes both ways.
 */
#include "DragText.h"

#include <QMimeData>

namespace {

// True for empty text as well, so the caller has to test the length itself.
bool allDigits(const QByteArray &text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

QByteArray DragText::deviceText(const TreeNodeData &data)
{
    // Group 3, device 12, way 4, type 1 give 0000030000120000041. The widths are minimums: a
    // seven-digit id would lengthen the text, and a negative one puts a minus sign in it;
    // parseDevice rejects either.
    return QString::asprintf("%06d%06d%06d%01d", data.nGroupId, data.nDevId, data.nWayNum, data.nType)
        .toUtf8();
}

QMimeData *DragText::deviceMimeData(const TreeNodeData &data, const QString &shownText)
{
    auto *mime = new QMimeData;
    mime->setData(deviceMimeType(), deviceText(data));
    mime->setText(shownText);
    return mime;
}

bool DragText::parseDevice(const QMimeData *mime, TreeNodeData *out)
{
    if (!mime || !out || !mime->hasFormat(deviceMimeType()))
        return false;
    const QByteArray text = mime->data(deviceMimeType());
    // 19 is 6 + 6 + 6 + 1. Both tests come before the first write to out, which keeps it untouched
    // on failure, and with digits alone none of the toInt calls below can fail.
    if (text.size() != 19 || !allDigits(text))
        return false;
    out->nGroupId = text.left(6).toInt();
    out->nDevId = text.mid(6, 6).toInt();
    out->nWayNum = text.mid(12, 6).toInt();
    out->nType = text.right(1).toInt();
    out->strName = mime->text();
    return true;
}

QString DragText::planViewText(int planviewId)
{
    return QString::asprintf("%06d%01d", planviewId, 3);
}

QMimeData *DragText::planViewMimeData(int planviewId)
{
    auto *mime = new QMimeData;
    mime->setData(planViewMimeType(), planViewText(planviewId).toLatin1());
    mime->setText(QStringLiteral("planview-") + QString::number(planviewId));
    return mime;
}
