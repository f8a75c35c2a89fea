/*
 * Turns event records into the rows of an .xlsx sheet. The list overload wraps its list in a
 * callback and hands it to the other overload, which pulls records until the callback returns
 * false, writes a row for each and closes the file. Codes become translated words, held as UTF-8
 * in caches that last for one export.
 */
#include "EventExport.h"

#include "EventDBInfo.h"
#include "EventDisposal.h"
#include "EventLevel.h"
#include "EventTexts.h"
#include "XlsxExporter.h"

#include <QHash>

// The default branch covers the notice level and also any code not listed.
QString EventExport::levelWord(int level)
{
    switch (level) {
    case EventLevel::Normal:
        return tr("normal level");
    case EventLevel::Important:
        return tr("important level");
    case EventLevel::Alarm:
        return tr("alarm level");
    default:
        return tr("notice level");
    }
}

// Any code without its own case reads as "Not Receipt".
QString EventExport::statusWord(int dealresult)
{
    switch (dealresult) {
    case EventDisposal::Receipted:
        return tr("Alarm Receipt");
    case EventDisposal::Disposed:
        return tr("Disposed");
    case EventDisposal::Ignored:
        return tr("Ignored");
    default:
        return tr("Not Receipt");
    }
}

bool EventExport::write(const QString &path, const QList<const EventDBInfo *> &records, double rowHeight,
                        QString *error, int sheetRowLimit)
{
    // The callback holds references to this counter and to the list; both outlive it because the
    // call below finishes before this function returns.
    int index = 0;
    return write(
        path,
        [&records, &index](const EventDBInfo *&record) {
            if (index >= records.size())
                return false;
            record = records.at(index++);
            return true;
        },
        rowHeight, error, sheetRowLimit);
}

bool EventExport::write(const QString &path, const NextRecord &next, double rowHeight, QString *error,
                        int sheetRowLimit)
{
    XlsxExporter sheet(path);
    // Zero or a negative limit leaves the exporter's own setting in place.
    if (sheetRowLimit > 0)
        sheet.setSheetRowLimit(sheetRowLimit);
    sheet.setColumnWidth(2, 20);
    sheet.setColumnWidth(5, 20);
    sheet.setHeader({tr("Order"), tr("Time"), tr("Event"), tr("Level"), tr("Channel"), tr("Status"), tr("Mark")},
                    20);
    // Many events share a few sources, types, levels and states: each word is
    // looked up and converted once.
    QHash<quint64, QByteArray> channels;
    QHash<int, QByteArray> types;
    QHash<int, QByteArray> levels;
    QHash<int, QByteArray> states;
    // The length passed is that of the buffer, as with the fixed fields below; the extra one
    // covers the zero byte QByteArray keeps after its data.
    const auto add = [&sheet](const QByteArray &utf8) { sheet.addText(utf8.constData(), utf8.size() + 1); };
    int order = 0;
    const EventDBInfo *event = nullptr;
    while (next(event)) {
        // Counted before the null test, so an empty row uses up a number: a record, a null and a
        // record are numbered 1 and 3.
        ++order;
        sheet.beginRow(rowHeight);
        if (!event)
            continue;
        sheet.addNumber(order);
        sheet.addText(event->alarmtime, int(sizeof event->alarmtime));
        auto type = types.find(event->alarmtype);
        if (type == types.end())
            type = types.insert(event->alarmtype, EventTexts::alarmTypeName(event->alarmtype).toUtf8());
        add(*type);
        auto level = levels.find(event->alarmlevel);
        if (level == levels.end())
            level = levels.insert(event->alarmlevel, levelWord(event->alarmlevel).toUtf8());
        add(*level);
        // The name depends on the device, the channel and the kind of source.
        const int kind = event->alarmtype == 5 ? 2 : (event->alarmtype >= 20 && event->alarmtype <= 22 ? 0 : 1);
        // Packs three values into one key: kind in the lowest two bits, channel in the next 32,
        // device from bit 34 up. Device 1, channel 3, kind 1 gives 2^34 + 13. The casts to quint32
        // stop a negative number from spreading its sign into the other fields.
        const quint64 key = (quint64(quint32(event->dev)) << 34) | (quint64(quint32(event->chan)) << 2) | quint64(kind);
        auto channel = channels.find(key);
        if (channel == channels.end())
            channel = channels.insert(key, EventTexts::channelName(event->dev, event->chan, event->alarmtype).toUtf8());
        add(*channel);
        auto state = states.find(event->dealresult);
        if (state == states.end())
            state = states.insert(event->dealresult, statusWord(event->dealresult).toUtf8());
        add(*state);
        // The last column, headed "Mark", holds the operator's opinion text.
        sheet.addText(event->dealview, int(sizeof event->dealview));
    }
    // The result is known only once the file is closed, so the error text is read after that. It
    // is assigned on success too, replacing what the caller had there.
    const bool written = sheet.close();
    if (error)
        *error = sheet.errorText();
    return written;
}
