/*
 * Keeps the week in its own grid of cells and uses the standard item model beneath it for size and
 * indexes. The grid is filled from the plan file's XML, changed by edits, copies and deletes, and
 * turned into one record for each day in use when it is saved. Task k takes columns 3k-2, 3k-1 and
 * 3k for view, start and stop, so task 3 is in columns 7 to 9, and column 0 holds the day's count.
 * Edits and copies recount the day and signal it, which lets the table refresh its total.
 */
#include "TvWallTaskTableModel.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "PlanViewDBInfo.h"
#include "StoreText.h"
#include "TaskPlanDBInfo.h"
#include "TaskPlanFile.h"
#include "TvWallConfigLog.h"
#include "TvWallManage.h"

#include <QDateTime>
#include <QDebug>
#include <QDomDocument>
#include <QTime>

namespace {

constexpr int kHourMs = 3600 * 1000;
constexpr int kDayMs = 24 * kHourMs;

bool isStartColumn(int c)
{
    return c == 2 || c == 5 || c == 8 || c == 11;
}

bool isStopColumn(int c)
{
    return c == 3 || c == 6 || c == 9 || c == 12;
}

bool isViewColumn(int c)
{
    return c >= 1 && c % 3 == 1;
}

// A decimal attribute; fallback when it is missing or not a number.
int intAttribute(const QDomElement &e, const char *name, int fallback)
{
    bool ok = false;
    const int value = e.attribute(QLatin1String(name), QString::number(fallback)).toInt(&ok);
    return ok ? value : fallback;
}

// A missing attribute reads as midnight, 0, but one that is present and not a valid time gives -1,
// the mark for a blank time. "01:30:00" gives 5400000.
int timeAttribute(const QDomElement &e, const char *name)
{
    const QTime t = QTime::fromString(e.attribute(QLatin1String(name), QStringLiteral("00:00:00")),
                                      QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

template <int N>
void putTime(char (&field)[N], int ms)
{
    // The reverse of timeAttribute: a blank time is stored as empty text, and 5400000 becomes
    // "01:30:00".
    setStoreText(field, ms < 0 ? QString() : QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss")));
}

} // namespace

TvWallTaskTableModel::TvWallTaskTableModel(QObject *parent)
    : QStandardItemModel(kDays, kColumns, parent)
{
    resetGrid();
}

// Sends no change signals, so once views are attached it must run inside a model reset, as in
// loadDocument.
void TvWallTaskTableModel::resetGrid()
{
    m_grid = QVector<QVector<TaskTableCell>>(kDays, QVector<TaskTableCell>(kColumns));
    for (QVector<TaskTableCell> &row : m_grid)
        row[0].kind = TaskTableCell::Number;
}

bool TvWallTaskTableModel::inGrid(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.row() < kDays && index.column() >= 0
           && index.column() < kColumns;
}

QVariant TvWallTaskTableModel::data(const QModelIndex &index, int role) const
{
    if (!inGrid(index))
        return QVariant();
    const TaskTableCell &c = m_grid.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return c.toText();
    case Qt::EditRole:
        return c.toValue();
    case PlanViewIdRole:
        return c.planViewId;
    // Other roles get nothing, which leaves fonts, colours and alignment to the view and its
    // delegate.
    default:
        return QVariant();
    }
}

Qt::ItemFlags TvWallTaskTableModel::flags(const QModelIndex &index) const
{
    // Calls past the direct base class, whose flags would make cells editable by default; editing
    // is then added only for cells outside column 0 that are not of the Number kind.
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    if (inGrid(index) && index.column() != 0 && m_grid.at(index.row()).at(index.column()).kind != TaskTableCell::Number)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TvWallTaskTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!inGrid(index))
        return false;
    const int r = index.row();
    const int c = index.column();
    QVector<TaskTableCell> &row = m_grid[r];
    // Equal times pass. With a stop of 10:00 (36000000), a start of 11:00 (39600000) is refused,
    // the cell keeps its old time and the user is told through the signal.
    if (isStartColumn(c) && row.at(c + 1).timeMs < TaskTableCell::msOf(value)) {
        qCDebug(lcTvWallConfig) << "开始时间大于结束时间！！！";
        emit signalTaskInvalidTime();
        return false;
    }
    if (isStopColumn(c) && TaskTableCell::msOf(value) < row.at(c - 1).timeMs) {
        qCDebug(lcTvWallConfig) << "结束时间小于开始时间！！！";
        emit signalTaskInvalidTime();
        return false;
    }
    if (role == Qt::EditRole) {
        if (isViewColumn(c)) {
            TaskTableCell &view = row[c];
            TaskTableCell &start = row[c + 1];
            TaskTableCell &stop = row[c + 2];
            // The id tested here is the one already stored, so a caller sets PlanViewIdRole before
            // the name. Blanking a view also blanks the start and stop of its task.
            if (value.toString().isEmpty() || view.planViewId < 1) {
                if (view.kind == TaskTableCell::PlanView)
                    view.text.clear();
                if (start.kind == TaskTableCell::Time)
                    start.timeMs = -1;
                if (stop.kind == TaskTableCell::Time)
                    stop.timeMs = -1;
            } else {
                // Columns 1, 4, 7 and 10 give tasks 1 to 4, for example (7 + 2) / 3 = 3.
                const int task = (c + 2) / 3;
                const QTime now = QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()).time();
                view.kind = TaskTableCell::PlanView;
                view.text = value.toString();
                start.kind = TaskTableCell::Time;
                // Default times are an hour long and set an hour apart by task: at 09:15, task 3
                // gets 11:15 to 12:15. The remainder keeps the value within one day, so at 22:00
                // task 3 starts at 79200000 + 7200000 = 86400000, which becomes 0, midnight.
                start.timeMs = (now.msecsSinceStartOfDay() + (task - 1) * kHourMs) % kDayMs;
                stop.kind = TaskTableCell::Time;
                stop.timeMs = (start.timeMs + kHourMs) % kDayMs;
            }
        } else {
            row[c].kind = c == 0 ? TaskTableCell::Number : TaskTableCell::Time;
            row[c].setValue(value);
        }
        // A view edit may have rewritten the two cells to its right, so they are reported as well;
        // the limit keeps the range inside the grid for the last columns.
        emit dataChanged(index, this->index(r, qMin(c + 2, kColumns - 1)),
                         {Qt::EditRole, Qt::DisplayRole, Qt::ToolTipRole});
    } else if (role == PlanViewIdRole) {
        // Stores the id alone; the name and the default times follow with the EditRole call.
        row[c].planViewId = value.toInt();
        emit dataChanged(index, index, {PlanViewIdRole});
    } else {
        return false;
    }
    onSlotItemChangedFunc(index);
    return true;
}

// Recounts one day from its view cells with an id above 0. Only the row of the index is used, so
// callers may pass any column. The count is written straight into the grid, not through setData,
// which would call back into this method.
void TvWallTaskTableModel::onSlotItemChangedFunc(const QModelIndex &index)
{
    if (!inGrid(index))
        return;
    QVector<TaskTableCell> &row = m_grid[index.row()];
    int count = 0;
    for (int c = 1; c < kColumns; ++c) {
        if (row.at(c).kind == TaskTableCell::PlanView && row.at(c).planViewId > 0)
            ++count;
    }
    row[0].number = count;
    const QModelIndex countIndex = this->index(index.row(), 0);
    emit dataChanged(countIndex, countIndex, {Qt::EditRole, Qt::DisplayRole, Qt::ToolTipRole});
    emit signalTaskCountChanged();
}

// Adds the plan views to the list, or leaves it as it is when there is no CCommon instance. The
// caller must delete the entries, as loadDocument and the delegate do.
void TvWallTaskTableModel::loadPlanViewList(QList<PlanViewDBInfo *> &out)
{
    if (CCommon *common = CCommon::instance())
        common->GetPlanViews(out);
}

void TvWallTaskTableModel::reloadTaskList()
{
    loadDocument(TaskPlanFile::read());
}

// Only what fits the file's form is taken: "Week" elements of the "Tasks"
// root with a day 1 to 7, up to four "Plan" elements each.
void TvWallTaskTableModel::loadDocument(const QDomDocument &document)
{
    beginResetModel();
    resetGrid();
    QList<PlanViewDBInfo *> views;
    loadPlanViewList(views);
    const QDomElement root = document.documentElement();
    if (!root.isNull() && root.tagName() != QLatin1String("Tasks"))
        qCDebug(lcTvWallConfig) << "add setcontent error:" << "the root is" << root.tagName();
    // Another root, or an empty document, yields a null element, so the loop is skipped and the
    // grid stays empty.
    for (QDomElement week = root.tagName() == QLatin1String("Tasks") ? root.firstChildElement() : QDomElement();
         !week.isNull(); week = week.nextSiblingElement()) {
        // A missing or unreadable day becomes 0 and is skipped below. If a day occurs twice, the
        // later element writes over the cells of the earlier one.
        const int day = intAttribute(week, "Day", 0);
        if (week.tagName() != QLatin1String("Week") || day < 1 || day > kDays) {
            qCDebug(lcTvWallConfig) << "TvWallTaskTableModel: skipped" << week.tagName() << week.attribute(QStringLiteral("Day"));
            continue;
        }
        QVector<TaskTableCell> &row = m_grid[day - 1];
        // The count comes from the file, held between 0 and kTasks, and is not checked against the
        // Plan elements; the next change to the day recounts it.
        row[0].number = qBound(0, intAttribute(week, "Count", 0), kTasks);
        int task = 0;
        for (QDomElement plan = week.firstChildElement(QStringLiteral("Plan")); !plan.isNull() && task < kTasks;
             plan = plan.nextSiblingElement(QStringLiteral("Plan"))) {
            ++task;
            TaskTableCell &view = row[3 * task - 2];
            view.kind = TaskTableCell::PlanView;
            // A plan with id 0 still takes up its task position, so the plans after it keep their
            // columns.
            view.planViewId = qMax(0, intAttribute(plan, "View", 0));
            if (view.planViewId > 0) {
                // The id is kept even if no plan view has it any more, so saving the week does not
                // lose it.
                view.text = tr("Unknown View");
                for (const PlanViewDBInfo *pv : qAsConst(views)) {
                    if (pv->planviewId == view.planViewId) {
                        view.text = pv->name;
                        break;
                    }
                }
            }
            TaskTableCell &start = row[3 * task - 1];
            start.kind = TaskTableCell::Time;
            start.timeMs = timeAttribute(plan, "BeginTime");
            TaskTableCell &stop = row[3 * task];
            stop.kind = TaskTableCell::Time;
            stop.timeMs = timeAttribute(plan, "EndTime");
        }
    }
    qDeleteAll(views);
    endResetModel();
    // Must follow endResetModel, because the table answers this signal by reading the counts back
    // from the model.
    emit signalTaskCountChanged();
}

// Rows count from 0 but tasks from 1. The day is not recounted here, so the caller must call
// onSlotItemChangedFunc.
void TvWallTaskTableModel::copyTask(int srcRow, int srcTask, int dstRow, int dstTask,
                                    const QVector<QVector<TaskTableCell>> &source)
{
    for (int i = 0; i < 3; ++i)
        m_grid[dstRow][3 * dstTask - 2 + i] = source.at(srcRow).at(3 * srcTask - 2 + i);
    emit dataChanged(index(dstRow, 3 * dstTask - 2), index(dstRow, 3 * dstTask));
}

// Days and tasks count from 1, and a srcplan of 0 copies the whole day. A source out of range
// returns false; destinations out of range are passed over and the result is still true.
bool TvWallTaskTableModel::copyPlanTask(int srcday, int srcplan, const QList<int> &dstdays,
                                        const QList<int> &dstplan)
{
    if (srcday < 1 || srcday > kDays || srcplan < 0 || srcplan > kTasks)
        return false;
    const QVector<QVector<TaskTableCell>> source = m_grid;
    const QList<int> days = dstdays.mid(0, kDays);
    if (srcplan > 0) {
        const QList<int> tasks = dstplan.mid(0, kColumns);
        for (int day : days) {
            if (day < 1 || day > kDays)
                continue;
            for (int task : tasks) {
                // Only the source task itself is left out, so a task can be copied within its own
                // day. Copying day 1, task 2 to days 1 and 3, tasks 2 and 4, fills task 4 of day 1
                // and tasks 2 and 4 of day 3.
                if (task < 1 || task > kTasks || (day == srcday && task == srcplan))
                    continue;
                copyTask(srcday - 1, srcplan, day - 1, task, source);
            }
            onSlotItemChangedFunc(index(day - 1, 0));
        }
        return true;
    }
    // For a whole day dstplan is not used: each task goes to the same position, and blank tasks
    // overwrite filled ones.
    for (int task = 1; task <= kTasks; ++task) {
        for (int day : days) {
            if (day < 1 || day > kDays || day == srcday)
                continue;
            copyTask(srcday - 1, task, day - 1, task, source);
            onSlotItemChangedFunc(index(day - 1, 0));
        }
    }
    return true;
}

void TvWallTaskTableModel::deleteSelectRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    for (int c = 1; c < kColumns; ++c) {
        const QModelIndex cellIndex = this->index(index.row(), c);
        // The id is zeroed before the empty name is set, so setData takes its clearing branch.
        // Column 0 is not touched, since each setData that succeeds recounts the day.
        if (isViewColumn(c))
            setData(cellIndex, 0, PlanViewIdRole);
        setData(cellIndex, QString(), Qt::EditRole);
    }
}

bool TvWallTaskTableModel::saveTaskPlanToDatabase(int tvSN, const QString &screenID)
{
    // Names the wall and screen, and is both the start of each day's record and the key given to
    // the store, so the store learns which screen is meant even when no day has a view.
    TaskPlanDBInfo filter;
    filter.tvSN = tvSN;
    writeFieldText(filter.screenID, screenID);
    QList<TaskPlanDBInfo> rows;
    for (int r = 0; r < kDays; ++r) {
        TaskPlanDBInfo record = filter;
        record.week = r + 1;
        bool any = false;
        for (int k = 1; k <= kTasks; ++k) {
            TaskPlanDBInfo::Slot &slot = record.task[k - 1];
            // Slots keep their positions: with views in tasks 1 and 3 only, the ids go to task[0]
            // and task[2], and the slots between and after are still filled in from their cells.
            slot.view = m_grid.at(r).at(3 * k - 2).planViewId;
            putTime(slot.timestart, m_grid.at(r).at(3 * k - 1).timeMs);
            putTime(slot.timestop, m_grid.at(r).at(3 * k).timeMs);
            any = any || slot.view > 0;
        }
        if (any)
            rows.append(record);
    }
    TvWallManage *store = TvWallManage::instance();
    return store && store->saveTaskPlans(filter, rows);
}

// Counts days with at least one plan view, not tasks: three tasks on one day and one on another
// give 2. It reads the ids, not the counts in column 0.
int TvWallTaskTableModel::getPlanTaskListNum() const
{
    int days = 0;
    for (const QVector<TaskTableCell> &row : m_grid) {
        for (int k = 1; k <= kTasks; ++k) {
            if (row.at(3 * k - 2).planViewId > 0) {
                ++days;
                break;
            }
        }
    }
    return days;
}
