/*
 * Builds the rows of the window table and keeps the play times a save reads. Rows come from
 * setWindowCount, and only then can initTable fill them from loaded bindings, which stay in
 * m_bindMap; the bindings being edited are fetched from CCommon when a device changes. An interval
 * travels from a row's spin box through modifyPlayTime into m_playTimes and CCommon. Windows count
 * from 1 and rows from 0, so window 3 is row 2.
 */
#include "PlanViewTable.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "ColumnWidths.h"
#include "SpinBox.h"

#include <QHeaderView>
#include <QMutexLocker>
#include <QStringList>

namespace {

QString channelName(int deviceId, int way)
{
    ChannelDBInfo channel;
    CDevManager::instance()->GetChannel(deviceId, way, 1, &channel);
    return channel.name;
}

// Last binding first: the order the editor's bind list shows after a load.
QString namesLastFirst(const QList<ChannelBindDBInfo> &binds)
{
    // Bindings A, B, C give "C,B,A"; an empty list gives an empty text, which blanks the cell.
    QStringList names;
    for (int i = binds.size() - 1; i >= 0; --i)
        names << channelName(binds.at(i).deviceId, binds.at(i).waynum);
    return names.join(QLatin1Char(','));
}

} // namespace

PlanViewTable::PlanViewTable(QWidget *parent)
    : QTableWidget(parent)
    , m_font(QStringLiteral("Arial"))
{
    m_font.setPixelSize(12);
    // The array has no initialiser and buildRow sets only the rows it makes, so windows 5 to 64
    // get their default here.
    for (int &t : m_playTimes)
        t = kDefaultPlayTime;

    resize(200, 210);
    setFrameShape(QFrame::NoFrame);
    setAlternatingRowColors(true);
    // The chosen row stays light: the interval's caption and box in its
    // cells keep their dark texts.
    setStyleSheet(QStringLiteral("QTableWidget{ selection-background-color:rgb(225,255,225); selection-color:#434343; }"));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(30);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(80);
    horizontalHeader()->setHighlightSections(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Window"), tr("Bound video resources"), tr("Switching interval(s)")});
    setWindowCount(4);
    selectRow(0);

    connect(this, &QTableWidget::cellClicked, this, &PlanViewTable::cellClickedSlot);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &PlanViewTable::deleteDeviceMapResetSlot);
}

QTableWidgetItem *PlanViewTable::centredItem(const QString &text) const
{
    auto *item = new QTableWidgetItem(text);
    item->setFont(m_font);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Runs under setWindowCount's lock, so it must not take m_mutex itself. Rows have to be built in
// ascending order, because the append below makes a box's place in m_spinBoxes equal its row.
void PlanViewTable::buildRow(int row)
{
    setItem(row, WindowColumn, centredItem(tr("window") + QString::number(row + 1)));

    auto *spin = new SpinBox;
    spin->setIndex(row + 1);
    spin->setMinimum(kMinPlayTime);
    spin->setValue(kDefaultPlayTime);
    // The box is not connected yet, so its starting value does not reach modifyPlayTime and the
    // time is stored directly. A window removed and added again therefore starts at 20 seconds.
    m_playTimes[row] = kDefaultPlayTime;
    connect(spin, &SpinBox::valueChanged, this, &PlanViewTable::modifyPlayTime);
    connect(spin, &SpinBox::selectCurIndex, this, &PlanViewTable::selectCurIndexSlot);
    m_spinBoxes.append(spin);

    setItem(row, BindColumn, centredItem(QString()));
    setItem(row, TimeColumn, centredItem(QString()));
    setCellWidget(row, TimeColumn, spin);
}

void PlanViewTable::setWindowCount(int count)
{
    // The clamp keeps row indexes inside m_playTimes: 100 becomes 64 and -1 becomes 0.
    count = qBound(0, count, kMaxWindows);
    QMutexLocker locker(&m_mutex);
    const int rows = rowCount();
    if (count < rows) {
        // Goes from the last row up, so that each removeLast drops the box of the row just
        // removed. From 9 windows to 4, rows 8 down to 4 go.
        for (int r = rows - 1; r >= count; --r) {
            removeRow(r);
            m_spinBoxes.removeLast();
        }
        setRowCount(count);
    } else if (count > rows) {
        setRowCount(count);
        for (int r = rows; r < count; ++r)
            buildRow(r);
    }
    m_windowCount = count;
}

void PlanViewTable::resetTable()
{
    clearContents();
    // Has to come before the lock: setWindowCount locks m_mutex itself, and the mutex is not
    // recursive, so the thread would deadlock.
    setWindowCount(0);
    QMutexLocker locker(&m_mutex);
    m_spinBoxes.clear();
    m_bindMap.clear();
    for (int &t : m_playTimes)
        t = kDefaultPlayTime;
}

void PlanViewTable::setBindText(int window, const QString &text)
{
    QTableWidgetItem *cell = item(window - 1, BindColumn);
    if (!cell)
        return;
    cell->setText(text);
    cell->setToolTip(text);
}

// Callers pass a window between 1 and the row count. With setTime false the box keeps what the
// operator entered.
void PlanViewTable::showBindings(int window, const QList<ChannelBindDBInfo> &binds, bool setTime)
{
    setBindText(window, namesLastFirst(binds));
    if (setTime && window <= m_spinBoxes.size())
        m_spinBoxes.at(window - 1)->setValue(binds.isEmpty() ? kDefaultPlayTime : binds.first().playTime);
}

void PlanViewTable::initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds)
{
    m_bindMap = binds;
    for (auto it = m_bindMap.cbegin(); it != m_bindMap.cend(); ++it) {
        // Windows beyond the table stay in m_bindMap but are not shown; rows without an entry in
        // the map are left as they are.
        if (it.key() >= 1 && it.key() <= rowCount())
            showBindings(it.key(), it.value(), true);
    }
    selectRow(0);
}

void PlanViewTable::filterByScreen(int vscreenId)
{
    if (m_bindMap.isEmpty() || vscreenId <= 0)
        return;
    // Walks the rows, not the map, so a window with nothing on this screen is blanked and set to
    // 20 seconds. Bindings on screens 1, 2, 1 filtered by 1 show the third name, then the first.
    // m_bindMap keeps them all for the next filter.
    for (int w = 1; w <= rowCount(); ++w) {
        QList<ChannelBindDBInfo> onScreen;
        for (const ChannelBindDBInfo &bind : m_bindMap.value(w)) {
            if (bind.screenId == vscreenId)
                onScreen.append(bind);
        }
        showBindings(w, onScreen, true);
    }
    selectRow(0);
}

void PlanViewTable::appendBindText(int window, int deviceId, int way)
{
    if (window < 1 || window > rowCount())
        return;
    const QString name = channelName(deviceId, way);
    const QTableWidgetItem *cell = item(window - 1, BindColumn);
    const QString text = cell ? cell->text() : QString();
    setBindText(window, text.isEmpty() ? name : text + QLatin1Char(',') + name);
}

void PlanViewTable::clearBindText(int window)
{
    if (window == 0) {
        for (int r = 0; r < rowCount(); ++r) {
            if (QTableWidgetItem *cell = item(r, BindColumn))
                cell->setText(QString());
        }
        return;
    }
    if (QTableWidgetItem *cell = item(window - 1, BindColumn))
        cell->setText(QString());
}

int PlanViewTable::getPlayTimes(QList<int> &out)
{
    out.clear();
    const int rows = qMin(rowCount(), int(kMaxWindows));
    for (int w = 1; w <= rows; ++w)
        out.append(m_playTimes[w - 1]);
    return rowCount();
}

void PlanViewTable::modifyPlayTime(int window, int seconds)
{
    if (window < 1 || window > kMaxWindows || seconds < kMinPlayTime || seconds > kMaxPlayTime)
        return;
    m_playTimes[window - 1] = seconds;
    CCommon::instance()->UpdatePlanViewPlayTime(window, seconds);
}

void PlanViewTable::deleteDeviceMapResetSlot(int, int)
{
    QMap<int, QList<ChannelBindDBInfo>> edited;
    CCommon::instance()->GetEditChannelBinds(edited);
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        // The time is left alone, so a device change does not overwrite intervals typed since the
        // load.
        if (it.key() >= 1 && it.key() <= rowCount())
            showBindings(it.key(), it.value(), false);
    }
}

void PlanViewTable::removeDeviceBinds(int deviceId)
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_bindMap.begin(); it != m_bindMap.end(); ++it) {
        QList<ChannelBindDBInfo> &list = it.value();
        // Runs backwards because removeAt shifts later entries down, and a forward walk would skip
        // the next one.
        for (int i = list.size() - 1; i >= 0; --i) {
            if (list.at(i).deviceId == deviceId)
                list.removeAt(i);
        }
    }
    for (auto it = m_bindMap.cbegin(); it != m_bindMap.cend(); ++it) {
        if (it.key() >= 1 && it.key() <= rowCount())
            showBindings(it.key(), it.value(), true);
    }
}

void PlanViewTable::selectCurIndexSlot(int window)
{
    selectRow(window - 1);
    m_currentWindow = window;
    emit selectCurIndex(window);
}

void PlanViewTable::cellClickedSlot(int row, int)
{
    // A click in the current row changes nothing, so listeners are not told again.
    if (row + 1 == m_currentWindow)
        return;
    m_currentWindow = row + 1;
    emit selectCurIndex(row + 1);
}

void PlanViewTable::selectWindowRow(int window)
{
    selectRow(window - 1);
    // Recorded although nothing is emitted, because cellClickedSlot compares the next click with
    // it.
    m_currentWindow = window;
}

SpinBox *PlanViewTable::spinBox(int window) const
{
    return window >= 1 && window <= m_spinBoxes.size() ? m_spinBoxes.at(window - 1) : nullptr;
}

void PlanViewTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    QVector<int> widths(TimeColumn + 1, -1);
    // Multiplying before dividing loses less to rounding: a width of 200 gives 15, 138 and 46.
    widths[WindowColumn] = w / 13;
    widths[BindColumn] = w * 9 / 13;
    widths[TimeColumn] = w * 3 / 13;
    ColumnWidths::apply(this, widths);
}
