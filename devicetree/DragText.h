#pragma once

#include "TreeNodeData.h"

#include <QByteArray>
#include <QString>

class QMimeData;

// The two drag formats the trees write and every drop target reads:
// "Drag-text" (a channel, device or group: "%06d%06d%06d%01d" of group id,
// device id, way number and node type) and "PlanView-text" ("%06d%01d" of the
// view id and 3). Each also carries the item's text as plain text.
class DragText
{
public:
    static QString deviceMimeType() { return QStringLiteral("Drag-text"); }
    static QString planViewMimeType() { return QStringLiteral("PlanView-text"); }

    static QByteArray deviceText(const TreeNodeData &data);
    // A new mime object; the caller (or the drag it is handed to) owns it.
    static QMimeData *deviceMimeData(const TreeNodeData &data, const QString &shownText);
    // Reads the fields at their fixed places; the name becomes the plain text.
    // False, and out untouched, when the data is missing or is not 19 digits:
    // a drop may come from any program.
    static bool parseDevice(const QMimeData *mime, TreeNodeData *out);

    static QString planViewText(int planviewId);
    static QMimeData *planViewMimeData(int planviewId);
};
