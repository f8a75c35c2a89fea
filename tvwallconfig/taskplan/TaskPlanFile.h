#pragma once

#include "TaskPlanDBInfo.h"

#include <QDomDocument>
#include <QList>

// "PLAN.xml" in the working folder: the week of one virtual screen handed
// from the stored task-plan rows to the task table. Its reader trusts
// nothing: whatever does not fit the form is left out.
class TaskPlanFile
{
public:
    // Larger files are not read (a full week takes about 2 KB).
    static constexpr qint64 kMaxBytes = 64 * 1024;

    static QString path();
    // "Tasks" with "total", one "Week" per row with "Day" and "Count", four
    // "Plan" each with "View", "BeginTime" and "EndTime".
    static QDomDocument fullForm(const QList<TaskPlanDBInfo> &rows);
    // An empty "Tasks" root.
    static QDomDocument clearedForm();
    // False, with the debug line "open for add error...", when the file
    // could not be written; it then keeps its old content.
    static bool write(const QDomDocument &document);
    // The file's document; an empty one, with a debug line, when the file
    // is missing, too large, not well-formed XML or declares anything in
    // its document type, in any encoding.
    static QDomDocument read();

private:
    static bool hasOwnDocumentType(const QByteArray &bytes);
};
