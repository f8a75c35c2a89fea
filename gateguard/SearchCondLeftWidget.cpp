/*
 * Collects the conditions of a pass-record search and sends them out as a filled KPX_SEARCH. The
 * tree sets m_deviceId, two date edits share one pop-up calendar, and the type box decides whether
 * the name and number edits can be used. slotSearchClicked checks these inputs in turn, resolves a
 * name or number to a person id through findPerson, and emits signalSearchAlarm. A check that
 * fails ends the search, in most cases with a message; by then signalResetRight has already been
 * emitted.
 */
#include "SearchCondLeftWidget.h"

#include "CGateGuardManager.h"
#include "DeviceTree.h"
#include "FerolaSDK.h"
#include "GateNameFilter.h"
#include "HCalendarWidget.h"
#include "MyPushButton.h"
#include "PushButton.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Writes year, month, day, hour, minute and second in that order, so out must have room for six
// values. 2024-03-05 23:59:59 becomes 2024, 3, 5, 23, 59, 59.
void putTime(int16_t *out, const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    const int fields[6] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    for (int i = 0; i < 6; ++i)
        out[i] = int16_t(fields[i]);
}

// Reads up to the first NUL, or 128 bytes if there is none, so the field need not be terminated.
QString utf8(const char *field)
{
    return QString::fromUtf8(field, int(qstrnlen(field, 128)));
}

} // namespace

SearchCondLeftWidget::SearchCondLeftWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    m_tree = new DeviceTree(this);
    m_tree->setShowType(DeviceTreeShow::GateTerminals);

    const QDate today = QDate::currentDate();
    // The default range is the whole current day, from 00:00:00 to 23:59:59. It is set once here
    // and does not move on when the program runs past midnight.
    m_start = new QDateTimeEdit(QDateTime(today, QTime(0, 0, 0)), this);
    m_end = new QDateTimeEdit(QDateTime(today, QTime(23, 59, 59)), this);
    m_start->setObjectName(QStringLiteral("startTime"));
    m_end->setObjectName(QStringLiteral("endTime"));
    m_startCalendar = new PushButton(this);
    m_endCalendar = new PushButton(this);
    for (QDateTimeEdit *edit : {m_start, m_end})
        edit->setDisplayFormat(kTimeFormat);
    for (PushButton *button : {m_startCalendar, m_endCalendar})
        button->setPicName(QStringLiteral(":/iconButton/rili-icon"));
    m_calendar = new HCalendarWidget(this);
    m_calendar->hide();

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("searchType"));
    // The order must match SearchType, because the box's index is compared with its values: 0 is
    // All, 1 is Stranger, 2 is ByCondition.
    m_type->addItems({tr("All"), tr("Stranger"), tr("By Condition")});
    m_type->setFixedSize(150, 23);
    m_type->setStyleSheet(QStringLiteral(
        "QComboBox{border:1px solid gray;}"
        "QComboBox::drop-down{width:12px;border:none;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
        "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    // The validator limits what can be typed to Latin letters and the given range of Chinese
    // characters. Text set from code is not held back by it, so slotNameFilter looks at each
    // change as well.
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[\\x{4e00}-\\x{9fa5}a-zA-Z]+$")), m_name));
    m_icNumber = new QLineEdit(this);
    m_icNumber->setObjectName(QStringLiteral("icNumber"));
    // Between 1 and 24 digits; an empty edit is still possible and means that the number is not
    // part of the condition.
    m_icNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9]{1,24})$")), m_icNumber));
    for (QLineEdit *edit : {m_name, m_icNumber}) {
        edit->setFixedSize(150, 23);
        // The type box starts at All, where neither edit is used. The connection to
        // slotSearchTypeChanged is made further down, so this first state has to be set by hand.
        edit->setEnabled(false);
    }
    m_search = new MyPushButton(tr("Search"), this);
    m_search->setObjectName(QStringLiteral("search"));
    TextWidth::fixSize(m_search, 210, 23);

    m_grid = new QGridLayout;
    m_grid->setContentsMargins(5, 10, 5, 10);
    m_grid->setSpacing(10);
    auto caption = [this](const QString &text, bool fixed) {
        auto *label = new QLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (fixed)
            label->setFixedSize(75, 23);
        return label;
    };
    m_grid->addWidget(caption(tr("Start Time"), false), 0, 0);
    m_grid->addWidget(m_start, 0, 1, 1, 2);
    m_grid->addWidget(m_startCalendar, 0, 3);
    m_grid->addWidget(caption(tr("End Time"), false), 1, 0);
    m_grid->addWidget(m_end, 1, 1, 1, 2);
    m_grid->addWidget(m_endCalendar, 1, 3);
    m_grid->addWidget(caption(tr("Search Type"), true), 2, 0);
    m_grid->addWidget(m_type, 2, 1, 1, 2);
    m_grid->addWidget(caption(tr("Name"), true), 3, 0);
    m_grid->addWidget(m_name, 3, 1, 1, 2);
    m_grid->addWidget(caption(tr("IC Number"), true), 4, 0);
    m_grid->addWidget(m_icNumber, 4, 1, 1, 2);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(m_search);
    m_buttonRow->addStretch();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    m_layout->addWidget(m_tree);
    m_layout->addLayout(m_grid);
    m_layout->addLayout(m_buttonRow);

    // Connected last, so that filling the box and the edits above does not run the slots on a
    // half-built pane.
    connect(m_startCalendar, &QPushButton::clicked, this, &SearchCondLeftWidget::popCalenderStart);
    connect(m_endCalendar, &QPushButton::clicked, this, &SearchCondLeftWidget::popCalenderStop);
    connect(m_calendar, &HCalendarWidget::clicked, this, &SearchCondLeftWidget::selectCurrentCalender);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchCondLeftWidget::slotSearchTypeChanged);
    connect(m_search, &QPushButton::clicked, this, &SearchCondLeftWidget::slotSearchClicked);
    connect(m_tree, &DeviceTree::signalItemSeleted, this, &SearchCondLeftWidget::slotChangedGate);
    connect(m_name, &QLineEdit::textChanged, this, &SearchCondLeftWidget::slotNameFilter);
}

SearchCondLeftWidget::~SearchCondLeftWidget() = default;

void SearchCondLeftWidget::popCalenderStart()
{
    popCalendar(0);
}

void SearchCondLeftWidget::popCalenderStop()
{
    popCalendar(1);
}

// One calendar serves both edits: target 0 is the start time and 1 the end time. m_target
// remembers the choice until selectCurrentCalender writes the picked date back.
void SearchCondLeftWidget::popCalendar(int target)
{
    m_target = target;
    // Shown over the whole window: this pane is too narrow to hold it.
    QWidget *host = window();
    // setParent hides a widget, so after a change of parent the visibility test below is sure to
    // show and raise it. From then on the window owns the calendar.
    if (m_calendar->parentWidget() != host)
        m_calendar->setParent(host);
    m_calendar->setDateTime((target == 0 ? m_start : m_end)->dateTime());
    m_calendar->moveBeside(host->mapFromGlobal(QCursor::pos()));
    // Keeps the calendar from starting beyond the window's left or top edge: a position of (-30,
    // 40) becomes (0, 40).
    m_calendar->move(qMax(0, m_calendar->x()), qMax(0, m_calendar->y()));
    if (!m_calendar->isVisible()) {
        m_calendar->show();
        m_calendar->raise();
    }
}

// Writes to the edit that popCalendar noted in m_target, so the two have to run in that order;
// before a first pop-up the target is the start time.
void SearchCondLeftWidget::selectCurrentCalender(const QDateTime &dateTime)
{
    (m_target == 0 ? m_start : m_end)->setDateTime(dateTime);
    m_calendar->hide();
}

void SearchCondLeftWidget::slotSearchTypeChanged(int index)
{
    const bool byCondition = index == ByCondition;
    for (QLineEdit *edit : {m_name, m_icNumber}) {
        // Leaving By Condition also empties both edits, so coming back to it starts without an old
        // name or number.
        edit->setEnabled(byCondition);
        if (!byCondition)
            edit->clear();
    }
}

void SearchCondLeftWidget::slotChangedGate(TreeNodeData stData)
{
    // A node of type 0 does not stand for a terminal. It resets the id to 0, which
    // slotSearchClicked refuses, so a terminal picked earlier is not searched by mistake.
    m_deviceId = stData.nType == 0 ? 0 : stData.nDevId;
}

void SearchCondLeftWidget::slotNameFilter(const QString &text)
{
    const QString stripped = GateNameFilter::strip(text);
    // setText emits textChanged and enters this slot again. The comparison ends that: once strip
    // has nothing left to remove, the text is not set again.
    if (stripped != text)
        m_name->setText(stripped);
}

// Reads the terminal's persons into a buffer and walks it in the order delivered. If the query
// fails, count stays 0 and the result is empty, just as when nobody matches.
QByteArray SearchCondLeftWidget::findPerson(const QString &name, const QString &icNumber) const
{
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates)
        return QByteArray();
    std::vector<KpxPersonInfo> persons(kPersonCapacity);
    int count = 0;
    gates->QueryAllPersons(m_deviceId, persons.data(), kPersonCapacity, &count);
    for (int i = 0; i < count; ++i) {
        const KpxPersonInfo &p = persons[size_t(i)];
        // An empty argument matches everybody, and a given one must be equal in full: "Li" does
        // not find "Lina". With both empty the first person would match, which is why the caller
        // refuses that case beforehand.
        if ((name.isEmpty() || utf8(p.name) == name) && (icNumber.isEmpty() || utf8(p.icNumber) == icNumber))
            return QByteArray(p.personId, int(qstrnlen(p.personId, 127)));
    }
    return QByteArray();
}

void SearchCondLeftWidget::slotSearchClicked(bool)
{
    // Sent before the checks, so the reset is announced even when the search is then refused.
    emit signalResetRight();
    if (!UserRights::check(UserRights::kAlarmManage))
        return;
    if (m_deviceId < 1) {
        ZMessageBox::showMessage(tr("No device is selected!"), ZMessageBox::Ok);
        return;
    }
    const QDateTime begin = m_start->dateTime();
    const QDateTime end = m_end->dateTime();
    // Equal times are refused too, so the range handed on has a length above zero.
    if (begin >= end) {
        ZMessageBox::showMessage(tr("End time must greater than begin time!"), ZMessageBox::Ok);
        return;
    }
    auto condition = std::make_unique<KPX_SEARCH>();
    // Clears the structure first, so that fields not set below are zero and the person id copied
    // at the end is followed by zeros.
    std::memset(condition.get(), 0, sizeof(KPX_SEARCH));
    condition->kind = 0;
    condition->limit = -1;
    condition->offset = 0;
    putTime(condition->start, begin);
    putTime(condition->end, end);

    QByteArray personId;
    switch (m_type->currentIndex()) {
    case Stranger:
        // The strangers' and all-records searches travel in the same field as a real person id, as
        // reserved values instead of an id.
        personId = KPX_SEARCH_STRANGERS;
        break;
    case ByCondition: {
        const QString name = m_name->text().trimmed();
        const QString icNumber = m_icNumber->text().trimmed();
        if (name.isEmpty() && icNumber.isEmpty()) {
            ZMessageBox::showMessage(tr("Please input condition!"), ZMessageBox::Ok);
            return;
        }
        personId = findPerson(name, icNumber);
        if (personId.isEmpty()) {
            ZMessageBox::showMessage(tr("No Such Person!"), ZMessageBox::Ok);
            return;
        }
        break;
    }
    // Covers All and also an index of -1, which a combo box gives when nothing is selected.
    default:
        personId = KPX_SEARCH_ALL;
        break;
    }
    // Copies at most 127 bytes; a longer id is cut there and a shorter one is ended by the zeros
    // already in place.
    std::memcpy(condition->personId, personId.constData(), size_t(qMin(personId.size(), 127)));
    emit signalSearchAlarm(m_deviceId, condition.get(), begin, end);
}
