/*
 * Turns stored task rows into a small XML document, saves it as the hand-over file and reads it
 * back. A form is built first, write then replaces the file in one step, and read gives a document
 * only after the size, document type and XML checks have passed. A refused file and a missing one
 * both give a null document, so a caller tells them from a week without tasks by the absent root.
 */
#include "TaskPlanFile.h"

#include "StoreText.h"
#include "TvWallConfigLog.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {
constexpr int kIndent = 4;
constexpr int kSlots = 4;
}

QString TaskPlanFile::path()
{
    return QStringLiteral("PLAN.xml");
}

QDomDocument TaskPlanFile::fullForm(const QList<TaskPlanDBInfo> &rows)
{
    QDomDocument doc(QStringLiteral("Tasks"));
    QDomElement root = doc.createElement(QStringLiteral("Tasks"));
    doc.appendChild(root);
    int total = 0;
    for (const TaskPlanDBInfo &row : rows) {
        QDomElement week = doc.createElement(QStringLiteral("Week"));
        int count = 0;
        // Each row gives four Plan elements, used or not, so a slot keeps its position. Count and
        // total cover just the slots with a view: two rows with 3 and 1 such slots give Counts of
        // 3 and 1 and a total of 4.
        for (int k = 0; k < kSlots; ++k) {
            const TaskPlanDBInfo::Slot &slot = row.task[k];
            QDomElement plan = doc.createElement(QStringLiteral("Plan"));
            plan.setAttribute(QStringLiteral("View"), slot.view);
            plan.setAttribute(QStringLiteral("BeginTime"), storeText(slot.timestart));
            plan.setAttribute(QStringLiteral("EndTime"), storeText(slot.timestop));
            week.appendChild(plan);
            if (slot.view > 0)
                ++count;
        }
        week.setAttribute(QStringLiteral("Day"), row.week);
        week.setAttribute(QStringLiteral("Count"), count);
        root.appendChild(week);
        total += count;
    }
    root.setAttribute(QStringLiteral("total"), total);
    return doc;
}

QDomDocument TaskPlanFile::clearedForm()
{
    QDomDocument doc(QStringLiteral("Tasks"));
    doc.appendChild(doc.createElement(QStringLiteral("Tasks")));
    return doc;
}

bool TaskPlanFile::write(const QDomDocument &document)
{
    // Written beside and renamed over the file: a write refused part-way
    // leaves the old file whole, never a cut-off one.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcTvWallConfig) << "open for add error...";
        return false;
    }
    QTextStream out(&file);
    document.save(out, kIndent);
    // The stream buffers its text, so it is flushed before the checks; otherwise a failed last
    // write would go unnoticed until after commit().
    out.flush();
    // commit() stands last so that it runs only when no error was seen; without it QSaveFile
    // discards the new text.
    if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError || !file.commit()) {
        qCDebug(lcTvWallConfig) << "open for add error...";
        return false;
    }
    return true;
}

bool TaskPlanFile::hasOwnDocumentType(const QByteArray &bytes)
{
    // Read in whatever encoding the file declares or marks: the one
    // declaration the writers make names "Tasks" and nothing else.
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // The bracket test refuses an internal subset, even one with nothing in it.
            if (reader.dtdName() != QLatin1String("Tasks") || !reader.dtdPublicId().isEmpty()
                || !reader.dtdSystemId().isEmpty() || !reader.entityDeclarations().isEmpty()
                || !reader.notationDeclarations().isEmpty() || reader.text().contains(QLatin1Char('[')))
                return false;
            break;
        case QXmlStreamReader::StartElement:
            // A document type can stand only before the root element, so the scan ends here and
            // leaves the rest to setContent().
            return true;
        default:
            break;
        }
    }
    return !reader.hasError();
}

QDomDocument TaskPlanFile::read()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcTvWallConfig) << "open for add error...";
        return QDomDocument();
    }
    if (file.size() > kMaxBytes) {
        qCDebug(lcTvWallConfig) << "add setcontent error:" << "the file is larger than" << kMaxBytes << "bytes";
        return QDomDocument();
    }
    // One byte beyond the limit is asked for: getting 65537 bytes means the file grew after the
    // size check.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    file.close();
    // The writers never declare entities; a file that does is not ours.
    if (bytes.size() > kMaxBytes || bytes.contains("<!ENTITY") || !hasOwnDocumentType(bytes)) {
        qCDebug(lcTvWallConfig) << "add setcontent error:" << "the file is not a task plan";
        return QDomDocument();
    }
    // The DOM parser comes after the checks, so a file with entity declarations is turned away
    // before it is parsed here.
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(bytes, &error, &line)) {
        qCDebug(lcTvWallConfig) << "add setcontent error:" << error << line;
        return QDomDocument();
    }
    return doc;
}
