/*
 * Couples two dependent combo boxes with a weekly schedule. Each entry carries its alarm code as
 * item data, and lookups go through that code, not through the entry's position. A change of
 * category refills the type list, whose current entry is what alarmType() returns. The schedule is
 * one byte array, day after day from Monday; openTimeEditor() passes a part of it to a
 * SelectTimeWidget, and setWeekTime() writes the result back.
 */
#include "SingleParameter.h"

#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "PlanConfigStyle.h"
#include "SelectTimeWidget.h"
#include "TextWidth.h"
#include "WeekSchedule.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>

namespace {

// Category index -> the code standing for the whole category.
const int kCategoryCodes[] = {-1, 1, 150, 50, 75, 100, 180, 200};
constexpr int kCategories = int(sizeof kCategoryCodes / sizeof kCategoryCodes[0]);

// Lists the single codes of a category in the order the type box shows them. Index 0 and unknown
// indexes give an empty list. Code 5 appears just for alarm-input rows.
QList<int> typesOf(int categoryIndex, bool alarmInput)
{
    QList<int> codes;
    auto range = [&codes](int first, int last) {
        for (int c = first; c <= last; ++c)
            codes << c;
    };
    switch (categoryIndex) {
    case 1:
        codes = {2, 4, 3};
        if (alarmInput)
            codes << 5;
        break;
    case 2: codes = {151, 152, 153}; break;
    case 3: codes = {51, 52, 60, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63}; break;
    case 4: range(76, 83); break;
    case 5: range(101, 110); break;
    case 6: range(181, 191); break;
    case 7: range(201, 205); break;
    default: break;
    }
    return codes;
}

QPushButton *pictureButton(QWidget *parent, const QString &picture, const QString &hover)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(24, 24);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(%1);}QPushButton:hover{image:url(%2);}")
                              .arg(picture, hover));
    return button;
}

} // namespace

SingleParameter::SingleParameter(QWidget *parent)
    : QWidget(parent)
    , m_schedule(WeekSchedule::kBytes, char(WeekSchedule::kDisarmed))
    , m_number(new QLabel(this))
    , m_category(new QComboBox(this))
    , m_type(new QComboBox(this))
    , m_set(new QPushButton(tr("Set"), this))
    , m_delete(pictureButton(this, QStringLiteral(":/sysButton/exit"), QStringLiteral(":/sysButton/exit-hover")))
    , m_add(pictureButton(this, QStringLiteral(":/common/ass_add"), QStringLiteral(":/common/ass_add_hover")))
{
    setFixedHeight(40);
    m_set->setFixedSize(66, 24);
    m_category->setStyleSheet(QLatin1String(PlanConfigStyle::list()));
    m_type->setStyleSheet(QLatin1String(PlanConfigStyle::list()));
    m_set->setStyleSheet(QLatin1String(PlanConfigStyle::borderButton()));

    // The first two entries are offered to everyone, the remaining categories only with the smart
    // functions enabled. Positions can therefore differ from category indexes once
    // selectCategory() appends an entry.
    EventPlanManage *plans = EventPlanManage::instance();
    m_category->addItem(tr("Please select"), -1);
    m_category->addItem(plans->alarmTypeName(1), 1);
    if (GlobalDataCenter::instance()->isSmartEnabled()) {
        for (int i = 2; i < kCategories; ++i)
            m_category->addItem(plans->alarmTypeName(kCategoryCodes[i]), kCategoryCodes[i]);
    }
    // 100 x 24, wider where an entry needs it.
    TextWidth::fixSize(m_category, 100, 24);
    // Called by hand because the signal that refills the type list isn't connected yet.
    fillTypes(0);

    auto *layout = new QHBoxLayout(this);
    // Apart enough that a caption never touches the box beside it, and the
    // row still fits the list's width in English.
    layout->setSpacing(4);
    layout->addWidget(m_number);
    layout->addWidget(new QLabel(tr("AlarmType:"), this));
    layout->addWidget(m_category);
    layout->addWidget(m_type);
    layout->addWidget(new QLabel(tr("Time"), this));
    layout->addWidget(m_set);
    layout->addWidget(m_delete);
    layout->addWidget(m_add);
    layout->addStretch();

    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
        // The code is read from the entry and mapped back to a category index. With no current
        // entry the data is invalid and index 0 is used.
        fillTypes(m_category->currentData().isValid() ? categoryIndexOf(m_category->currentData().toInt()) : 0);
    });
    for (QComboBox *box : {m_category, m_type}) {
        connect(box, QOverload<const QString &>::of(&QComboBox::highlighted), this,
                [](const QString &text) { QToolTip::showText(QCursor::pos(), text); });
    }
    connect(m_set, &QPushButton::clicked, this, &SingleParameter::openTimeEditor);
    connect(m_delete, &QPushButton::clicked, this, &SingleParameter::deleteClicked);
    connect(m_add, &QPushButton::clicked, this, &SingleParameter::signalAdd);
}

// Maps whole number ranges, wider than the codes typesOf() lists: 57 gives 3, 155 gives 2, while
// -1 and 300 fall through to 0. The result is always a valid index into kCategoryCodes.
int SingleParameter::categoryIndexOf(int code)
{
    if (code >= 1 && code <= 49)
        return 1;
    if (code >= 150 && code <= 179)
        return 2;
    if (code >= 50 && code <= 74)
        return 3;
    if (code >= 75 && code <= 99)
        return 4;
    if (code >= 100 && code <= 149)
        return 5;
    if (code >= 180 && code <= 199)
        return 6;
    if (code >= 200 && code <= 299)
        return 7;
    return 0;
}

void SingleParameter::setNumber(int number)
{
    m_number->setText(QString::number(number));
}

QString SingleParameter::number() const
{
    return m_number->text();
}

void SingleParameter::setAddVisible(bool visible)
{
    m_add->setVisible(visible);
}

// Rebuilds the type list for one category. The guard below fits the width on every way out, after
// the entries are in, so the early returns need no call of their own.
void SingleParameter::fillTypes(int categoryIndex)
{
    m_type->clear();
    // 120 x 24, wider where an entry of the list it gets needs it.
    const auto fit = qScopeGuard([this] { TextWidth::fixSize(m_type, 120, 24); });
    if (categoryIndex == 0) {
        m_type->addItem(tr("Please select"), -1);
        return;
    }
    if (categoryIndex < 0 || categoryIndex >= kCategories)
        return;
    EventPlanManage *plans = EventPlanManage::instance();
    // The first entry carries the category's own code, so choosing "All" in category 3 makes
    // alarmType() return 50.
    m_type->addItem(tr("All"), kCategoryCodes[categoryIndex]);
    for (int code : typesOf(categoryIndex, m_mode == 2))
        m_type->addItem(plans->alarmTypeName(code), code);
}

// The category list holds the intelligent categories only while they are
// offered; a stored code of one of them still gets its entry, so that the row
// shows what is stored and saving keeps it.
void SingleParameter::selectCategory(int categoryIndex)
{
    // Not range-checked: the index must be 0 to 7. Index 0 gives -1, the code of "Please select".
    const int code = kCategoryCodes[categoryIndex];
    int at = m_category->findData(code);
    if (at < 0) {
        m_category->addItem(EventPlanManage::instance()->alarmTypeName(code), code);
        at = m_category->count() - 1;
    }
    // setCurrentIndex() emits nothing when the entry is already current, so the type list is
    // refilled directly in that case; otherwise the changed signal does it.
    if (m_category->currentIndex() == at)
        fillTypes(categoryIndex);
    else
        m_category->setCurrentIndex(at);
}

void SingleParameter::setAlarmType(int code)
{
    // The category has to come first, since it decides which codes the type list holds. For 57 it
    // selects category 3, fills the list with 50, 51, 52 and so on, and 57 is then found there. A
    // code not in the list leaves the first entry current.
    selectCategory(categoryIndexOf(code));
    const int at = m_type->findData(code);
    if (at >= 0)
        m_type->setCurrentIndex(at);
}

int SingleParameter::alarmType() const
{
    // An empty type list has no current data and reports -1, the same as "Please select".
    const QVariant data = m_type->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void SingleParameter::setAlarmInputMode()
{
    // The mode must be set before the list is filled: only then does typesOf() add code 5, which
    // is looked up two lines further down. Both boxes are then locked on that choice.
    m_mode = 2;
    selectCategory(1);
    m_type->setCurrentIndex(m_type->findData(5));
    m_category->setEnabled(false);
    m_type->setEnabled(false);
}

void SingleParameter::setSchedule(const QByteArray &schedule)
{
    // Keeps the array at exactly kBytes, because the day offsets elsewhere rely on it: a longer
    // one is cut, a shorter one is padded with disarmed quarters.
    m_schedule = schedule.left(WeekSchedule::kBytes);
    if (m_schedule.size() < WeekSchedule::kBytes)
        m_schedule.append(WeekSchedule::kBytes - m_schedule.size(), char(WeekSchedule::kDisarmed));
}

SelectTimeWidget *SingleParameter::timeEditor() const
{
    return m_editor.data();
}

void SingleParameter::openTimeEditor()
{
    // The editor has no parent and deletes itself on closing. m_editor is a QPointer, so
    // timeEditor() then returns null instead of a dangling pointer.
    auto *editor = new SelectTimeWidget;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &SelectTimeWidget::signalSelectWeekTime, this, &SingleParameter::setWeekTime);
    QList<int> days;
    for (int d = 0; d < WeekSchedule::kDays; ++d) {
        // A day counts as chosen when at least one of its quarters is armed. Days are numbered
        // from 1 here, as setWeekdays() expects.
        const QByteArray day = m_schedule.mid(d * WeekSchedule::kQuarters, WeekSchedule::kQuarters);
        if (day.contains(char(WeekSchedule::kArmed)))
            days << d + 1;
    }
    if (!days.isEmpty()) {
        // The editor holds a single day, so the first armed one supplies the times. With Tuesday
        // and Thursday armed, days is {2, 4} and the cells are taken from byte 96 on.
        editor->setCells(m_schedule.mid((days.first() - 1) * WeekSchedule::kQuarters, WeekSchedule::kQuarters));
        editor->setWeekdays(days);
    }
    m_editor = editor;
    editor->show();
}

void SingleParameter::setWeekTime(const QByteArray &dayFlags, const QByteArray &day)
{
    // Clearing the whole week first is what disarms the days whose flag isn't set.
    m_schedule.fill(char(WeekSchedule::kDisarmed));
    if (day.size() < WeekSchedule::kQuarters)
        return;
    for (int d = 0; d < WeekSchedule::kDays && d < dayFlags.size(); ++d) {
        // Each flagged day receives the same 96 bytes. The replacement is as long as the part it
        // replaces, so the array keeps its size and later offsets hold.
        if (static_cast<unsigned char>(dayFlags.at(d)) == WeekSchedule::kArmed)
            m_schedule.replace(d * WeekSchedule::kQuarters, WeekSchedule::kQuarters, day.left(WeekSchedule::kQuarters));
    }
}

void SingleParameter::deleteClicked()
{
    // The only row is reset rather than removed.
    if (m_number->text() == QLatin1String("1")) {
        // A reset row accepts the whole week. Going back to entry 0 refills the type list through
        // the changed signal, and both boxes are unlocked in case setAlarmInputMode() had locked
        // them.
        m_schedule.fill(char(WeekSchedule::kArmed));
        m_category->setCurrentIndex(0);
        m_category->setEnabled(true);
        m_type->setEnabled(true);
    }
    // Sent for the reset row too. The id is -1 until setRowId() is called.
    emit signalDelete(m_rowId);
}
