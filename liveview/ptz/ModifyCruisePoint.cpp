/*
 * Edits the dwell time of one stored cruise point in a small frameless window. The caller fills it
 * with setPoint() before showing it; a save writes the store first and then emits saveData(), and
 * a cancel hides the window and resets the fields.
 */
#include "ModifyCruisePoint.h"

#include "PRESETPOINTBIND.h"
#include "PresetPointDatabase.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The same limits in seconds as PointPatroWidget applies when a cruise starts; a wider range here
// would be cut back there.
constexpr int kMinDwell = 5;
constexpr int kMaxDwell = 99;

QLabel *rightAligned(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    TextWidth::fixSize(label, 60, 23);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The stretches on both sides keep the widgets centred. The row has no parent until the caller
// adds it to a layout, which then owns it.
QHBoxLayout *centredRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}
} // namespace

ModifyCruisePoint::ModifyCruisePoint(QWidget *parent)
    : QWidget(parent)
    , m_name(new QLineEdit(this))
    , m_time(new QSpinBox(this))
    , m_nameLabel(rightAligned(tr("Name: "), this))
    , m_timeLabel(rightAligned(tr("Time: "), this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setFixedSize(180, 140);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
    m_name->setFixedSize(90, 23);
    // The name is for display only; just the time can be edited.
    m_name->setEnabled(false);
    m_time->setFixedSize(90, 23);
    m_time->setRange(kMinDwell, kMaxDwell);
    m_time->setValue(kMinDwell);
    m_save->setFixedSize(75, 23);
    m_cancel->setFixedSize(75, 23);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(centredRow({m_nameLabel, m_name}));
    layout->addLayout(centredRow({m_timeLabel, m_time}));
    layout->addLayout(centredRow({m_save, m_cancel}));

    connect(m_save, &QPushButton::clicked, this, &ModifyCruisePoint::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &ModifyCruisePoint::cancelSlot);
}

void ModifyCruisePoint::setPoint(int pointId, const QString &name, int seconds)
{
    m_pointId = pointId;
    m_name->setText(name);
    // The spin box clamps to its range, so a stored 0 shows as 5 and 120 as 99.
    m_time->setValue(seconds);
}

int ModifyCruisePoint::time() const
{
    return m_time->value();
}

void ModifyCruisePoint::saveSlot()
{
    PresetPointDatabase store;
    store.openDatabase();
    PRESETPOINTBIND point;
    // The stored record is read first so that the update keeps the fields this dialog does not
    // show.
    store.getPresetPointBind(m_pointId, point);
    point.name = m_name->text();
    point.myTime = m_time->value();
    store.updatePresetPointBind(m_pointId, point);
    store.closeDatabase();
    // Emitted while the point id and time are still set, because the receiver reads both back from
    // the dialog.
    emit saveData();
    hide();
}

void ModifyCruisePoint::cancelSlot()
{
    hide();
    m_pointId = 0;
    m_name->clear();
    m_time->setValue(m_time->minimum());
}

void ModifyCruisePoint::spinValuedChangedSlot(const QString &text)
{
    if (text.toInt() <= 1)
        m_time->setValue(2);
}
