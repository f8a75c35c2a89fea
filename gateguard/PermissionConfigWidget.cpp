/*
 * Lets the user choose daily pass periods and an expiry moment and writes them to a gate terminal
 * as two separate records per person. setPerson has to supply the terminal and the person before a
 * save. On save, fillPeriods checks the entered times, targets lists the ids each record goes to,
 * and CGateGuardManager sends the records one id at a time. The whole-day box decides whether the
 * fixed day fields or the three period pairs are used.
 */
#include "PermissionConfigWidget.h"

#include "CGateGuardManager.h"
#include "FerolaSDK.h"
#include "FramelessDrag.h"
#include "GateText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace {

QTimeEdit *timeField(QWidget *parent)
{
    auto *edit = new QTimeEdit(QTime(0, 0, 0), parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

// Fills three consecutive slots, so out needs room for them: 13:05:09 becomes 13, 5, 9. A period
// row holds its start in slots 0 to 2 and its end in slots 3 to 5.
void putTime(int16_t *out, const QTime &time)
{
    out[0] = int16_t(time.hour());
    out[1] = int16_t(time.minute());
    out[2] = int16_t(time.second());
}

} // namespace

PermissionConfigWidget::PermissionConfigWidget(QWidget *parent)
    : ShadowPop(parent, true)
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    resize(500, 400);
    setTitle(tr("Permission Config"));

    auto *note = new QLabel(tr("The original settings are overwritten each time!"), this);
    note->setStyleSheet(QStringLiteral("QLabel{color:#c00000;}"));
    m_wholeDay = new QCheckBox(tr("Whole Day"), this);
    m_wholeDay->setChecked(true);
    m_dayStart = timeField(this);
    m_dayEnd = timeField(this);
    // The largest time of the field reaches the record as 23:59:59, since putTime drops the
    // milliseconds.
    m_dayEnd->setTime(m_dayEnd->maximumTime());
    m_dayStart->setEnabled(false);
    m_dayEnd->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setContentsMargins(0, 5, 0, 20);
    grid->addWidget(new QLabel(tr("Time Quantum"), this), 0, 0);
    grid->addWidget(m_wholeDay, 1, 0);
    grid->addWidget(m_dayStart, 1, 1, 1, 2);
    grid->addWidget(m_dayEnd, 1, 3, 1, 2);
    const QString names[kPeriods] = {tr("Period1:"), tr("Period2:"), tr("Period3:")};
    for (int i = 0; i < kPeriods; ++i) {
        m_start[i] = timeField(this);
        m_end[i] = timeField(this);
        // The whole-day box is checked before its signal is connected, so its slot does not run
        // here and the matching disabled state is set by hand.
        m_start[i]->setEnabled(false);
        m_end[i]->setEnabled(false);
        grid->addWidget(new QLabel(names[i], this), 2 + i, 0);
        grid->addWidget(m_start[i], 2 + i, 1, 1, 2);
        grid->addWidget(m_end[i], 2 + i, 3, 1, 2);
    }
    m_passTimeAll = new QCheckBox(tr("Whole Person"), this);
    grid->addWidget(m_passTimeAll, 5, 3, 1, 2);
    grid->addWidget(new QLabel(this), 6, 0, 1, 4);
    m_date = new QDateEdit(QDate(2099, 1, 1), this);
    m_time = timeField(this);
    grid->addWidget(new QLabel(tr("Indate"), this), 7, 0);
    grid->addWidget(m_date, 7, 1, 1, 2);
    grid->addWidget(m_time, 7, 3, 1, 2);
    m_indateAll = new QCheckBox(tr("Whole Person"), this);
    grid->addWidget(m_indateAll, 8, 3, 1, 2);

    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_save->setFixedSize(70, 23);
    m_cancel->setFixedSize(70, 23);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    // The title band reaches down to 37: the note starts under it.
    layout->setContentsMargins(20, 40, 20, 20);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &PermissionConfigWidget::slotSave);
    setMainButton(m_save);
    connect(m_cancel, &QPushButton::clicked, this, &PermissionConfigWidget::slotCancel);
    connect(m_wholeDay, &QCheckBox::stateChanged, this, &PermissionConfigWidget::slotWholedayStateChanged);
}

PermissionConfigWidget::~PermissionConfigWidget() = default;

// Only stores the target; the terminal is not asked for the person's present settings, so the
// fields keep showing what they held before.
void PermissionConfigWidget::setPerson(int deviceId, const QString &personId)
{
    m_deviceId = deviceId;
    m_personId = personId;
}

// Checking the box also clears the periods. When it is unchecked again they start at 00:00:00 to
// 00:00:00, which fillPeriods takes as unused.
void PermissionConfigWidget::slotWholedayStateChanged()
{
    const bool whole = m_wholeDay->isChecked();
    for (int i = 0; i < kPeriods; ++i) {
        for (QTimeEdit *edit : {m_start[i], m_end[i]}) {
            if (whole)
                edit->setTime(QTime(0, 0, 0));
            edit->setEnabled(!whole);
        }
    }
}

// Expects a zeroed record, because only the rows in use are written. Returns false after telling
// the user why the times were refused, and the record is filled in only once all checks have
// passed.
bool PermissionConfigWidget::fillPeriods(KpxPassTimeInfo *passTime)
{
    if (m_wholeDay->isChecked()) {
        passTime->periodCount = 1;
        putTime(&passTime->periods[0][0], m_dayStart->time());
        putTime(&passTime->periods[0][3], m_dayEnd->time());
        return true;
    }
    QList<QPair<QTime, QTime>> used;
    for (int i = 0; i < kPeriods; ++i) {
        const QTime start = m_start[i]->time();
        const QTime end = m_end[i]->time();
        // A period cannot run over midnight: 22:00 to 06:00 is refused and has to be entered as
        // two periods.
        if (start > end) {
            ZMessageBox::showMessage(tr("The start time can't be greater than the end time!"), ZMessageBox::Ok);
            return false;
        }
        // Equal times mean an unused period. Those in use are packed to the front, so filling only
        // the first and third gives periodCount 2 and rows 0 and 1.
        if (start < end)
            used << qMakePair(start, end);
    }
    if (used.isEmpty()) {
        ZMessageBox::showMessage(tr("Please fill in the valid time period!"), ZMessageBox::Ok);
        return false;
    }
    for (int a = 0; a < used.size(); ++a) {
        for (int b = a + 1; b < used.size(); ++b) {
            // Touching ends are allowed: 08:00-12:00 and 12:00-14:00 pass because 12:00 < 12:00 is
            // false, while 08:00-12:00 and 11:00-14:00 are refused.
            if (used[a].first < used[b].second && used[b].first < used[a].second) {
                ZMessageBox::showMessage(tr("Time periods can't intersect!"), ZMessageBox::Ok);
                return false;
            }
        }
    }
    passTime->periodCount = used.size();
    for (int i = 0; i < used.size(); ++i) {
        putTime(&passTime->periods[i][0], used[i].first);
        putTime(&passTime->periods[i][3], used[i].second);
    }
    return true;
}

// Appends to ids without clearing the list first, so a caller that reuses a list has to empty it.
bool PermissionConfigWidget::targets(bool everyone, QList<QByteArray> *ids) const
{
    if (!everyone) {
        *ids << m_personId.toUtf8().left(127);
        return true;
    }
    CGateGuardManager *gates = CGateGuardManager::instance();
    // The vector keeps the records on the heap; 6000 is the most one query can return, and count
    // tells how many entries were filled.
    std::vector<KpxPersonInfo> persons(6000);
    int count = 0;
    if (!gates || !gates->QueryAllPersons(m_deviceId, persons.data(), int(persons.size()), &count))
        return false;
    for (int i = 0; i < count; ++i)
        *ids << QByteArray(persons[size_t(i)].personId, int(qstrnlen(persons[size_t(i)].personId, 127)));
    return true;
}

// Both records are built before anything is sent, so refused times leave the terminal untouched.
// The two Whole Person boxes are independent: the periods can go to everyone while the expiry goes
// to one person.
void PermissionConfigWidget::slotSave(bool)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    KpxPassTimeInfo passTime;
    std::memset(&passTime, 0, sizeof passTime);
    if (!fillPeriods(&passTime))
        return;
    KpxPermissionInfo permission;
    std::memset(&permission, 0, sizeof permission);
    const QDate date = m_date->date();
    const QTime time = m_time->time();
    // Year, month, day, hour, minute, second, in this order; the preset date and time give 2099,
    // 1, 1, 0, 0, 0.
    const int16_t until[6] = {int16_t(date.year()), int16_t(date.month()), int16_t(date.day()),
                              int16_t(time.hour()), int16_t(time.minute()), int16_t(time.second())};
    std::memcpy(permission.until, until, sizeof until);

    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates)
        return;
    bool refused = false;
    QList<QByteArray> ids;
    // A person list that cannot be read counts as a refusal, but the expiry record below is still
    // tried.
    if (!targets(m_passTimeAll->isChecked(), &ids))
        refused = true;
    for (const QByteArray &id : qAsConst(ids)) {
        // One record serves all ids, so the field is cleared each time; otherwise "12" copied over
        // "1234" would still read "1234".
        std::memset(passTime.personId, 0, sizeof passTime.personId);
        std::memcpy(passTime.personId, id.constData(), size_t(id.size()));
        // The call stands to the left of the || so that it runs for each id even after a refusal;
        // the other way round, the first failure would skip the rest.
        refused = !gates->SetPassTime(m_deviceId, &passTime) || refused;
    }
    ids.clear();
    if (!targets(m_indateAll->isChecked(), &ids))
        refused = true;
    for (const QByteArray &id : qAsConst(ids)) {
        std::memset(permission.personId, 0, sizeof permission.personId);
        std::memcpy(permission.personId, id.constData(), size_t(id.size()));
        refused = !gates->SetPermissions(m_deviceId, &permission) || refused;
    }
    // Both records replace what the terminal held, so Save can be pressed again.
    if (refused) {
        ZMessageBox::showMessage(tr("Save Failed!"), ZMessageBox::Ok);
        return;
    }
    done(1);
}

// The result -1 keeps a cancel apart from the 1 of a completed save.
void PermissionConfigWidget::slotCancel(bool)
{
    done(-1);
}

