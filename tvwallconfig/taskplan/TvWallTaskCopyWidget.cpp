/*
 * Lets the user pick one task of a weekday as the source and a task of another day as the target.
 * The source day drives the target list: the same day is disabled there and a neighbouring one is
 * chosen. Saving just closes the dialog as accepted, and the caller then reads the choice through
 * getCopyTask. The boxes are not reset in between, so a dialog that is shown again still has the
 * last choice.
 */
#include "TvWallTaskCopyWidget.h"

#include "FramelessDrag.h"
#include "ReturnKey.h"
#include "ShadowMargin.h"
#include "TvWallConfigLog.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleBand = 30;
// Item flags set through the model: none, or selectable and enabled.
constexpr int kDisabledFlags = 0;
// Qt::ItemIsSelectable (1) plus Qt::ItemIsEnabled (32).
constexpr int kEnabledFlags = 33;
// The buttons stand on the grey bottom band: a paler frame, like their white
// face, would not show there.
const char kButtonStyle[] = "QPushButton{ background-color:white; border:1px solid #c8c9cc; }"
                            "QPushButton:hover{ border:1px solid lightgreen; }"
                            "QPushButton:pressed{ border:1px solid lightblue; }";
// The padding has the sheet draw the chosen entry in the field the box is
// measured by; with a border alone the platform style drew it narrower.
const char kComboStyle[] = "QComboBox{ border:1px solid #dce4eb; padding-left:3px; }"
                           "QComboBox::down-arrow{ image:url(:/realCtrlBar/down_arrow1); }"
                           "QComboBox::down-arrow:hover{ image:url(:/realCtrlBar/down_arrow_hover1); }";

QComboBox *combo(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setStyleSheet(QString::fromLatin1(kComboStyle));
    return box;
}

void fillDays(QComboBox *box)
{
    const QStringList days = {TvWallTaskCopyWidget::tr("Monday"),   TvWallTaskCopyWidget::tr("Tuesday"),
                              TvWallTaskCopyWidget::tr("Wednesday"), TvWallTaskCopyWidget::tr("Thursday"),
                              TvWallTaskCopyWidget::tr("Friday"),   TvWallTaskCopyWidget::tr("Saturday"),
                              TvWallTaskCopyWidget::tr("Sunday")};
    // The item data, not the index, is the day handed out: 1 for Monday to 7 for Sunday.
    for (int i = 0; i < days.size(); ++i)
        box->addItem(days.at(i), i + 1);
}

void fillTasks(QComboBox *box)
{
    for (int i = 1; i <= 4; ++i)
        box->addItem(TvWallTaskCopyWidget::tr("Task %1").arg(i), i);
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFixedSize(76, 22);
    b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    return b;
}

} // namespace

TvWallTaskCopyWidget::TvWallTaskCopyWidget(QWidget *parent)
    : QDialog(parent)
    , m_sourceDay(combo(this))
    , m_sourceTask(combo(this))
    , m_targetDay(combo(this))
    , m_targetTask(combo(this))
    , m_cancel(button(tr("cancel"), this))
    , m_save(button(tr("save"), this))
    , m_title(new QLabel(tr("copy task"), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere, kTitleBand);
    new ReturnKey(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint | Qt::Dialog);
    // paintEvent draws through m_margin, so it has to exist before the dialog is first shown.
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(363, 207);
    // Filled before the signals are connected, so the slot does not run when the first entries
    // become current; the end of the constructor sets the matching start state itself.
    fillDays(m_sourceDay);
    fillDays(m_targetDay);
    fillTasks(m_sourceTask);
    fillTasks(m_targetTask);
    m_title->setFixedHeight(kTitleBand);
    m_title->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addStretch();
    auto *grid = new QGridLayout;
    grid->setContentsMargins(50, 0, 50, 0);
    grid->addWidget(new QLabel(tr("source task:"), this), 0, 0);
    grid->addWidget(m_sourceDay, 0, 1);
    grid->addWidget(m_sourceTask, 0, 2);
    grid->addWidget(new QLabel(tr("target task:"), this), 1, 0);
    grid->addWidget(m_targetDay, 1, 1);
    grid->addWidget(m_targetTask, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    buttons->addSpacing(20);
    layout->addLayout(buttons);
    layout->addSpacing(5);

    connect(m_save, &QPushButton::clicked, this, &TvWallTaskCopyWidget::onSlotSaveTaskFunc);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sourceDay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc);
    connect(m_sourceTask, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc);

    // The source starts on Monday, so the target moves to Tuesday before Monday is disabled.
    // Qt::UserRole - 1 is the role under which the box's standard item model keeps an item's
    // flags.
    m_targetDay->setCurrentIndex(1);
    m_targetDay->setItemData(0, kDisabledFlags, Qt::UserRole - 1);
}

void TvWallTaskCopyWidget::onSlotSaveTaskFunc()
{
    accept();
}

void TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc(int index)
{
    // Both source boxes are connected here, but a new task number leaves the target alone. Called
    // directly, the slot has no sender and does nothing.
    Q_UNUSED(index)
    if (sender() != m_sourceDay)
        return;
    const QVariant day = m_sourceDay->currentData();
    for (int i = 0; i < m_targetDay->count(); ++i) {
        if (m_targetDay->itemData(i) == day) {
            m_targetDay->setItemData(i, kDisabledFlags, Qt::UserRole - 1);
            // The day after the source is chosen, or the day before when the source is the last
            // entry: Monday gives Tuesday, Sunday (index 6) gives Saturday (index 5). The
            // following day may still be disabled from the previous choice; setCurrentIndex takes
            // it all the same, and the next pass of the loop enables it.
            m_targetDay->setCurrentIndex(i < m_targetDay->count() - 1 ? i + 1 : i - 1);
        } else {
            m_targetDay->setItemData(i, kEnabledFlags, Qt::UserRole - 1);
        }
    }
}

void TvWallTaskCopyWidget::getCopyTask(int &srcday, int &srcplan, QList<int> &dstdays, QList<int> &dstplan) const
{
    srcday = m_sourceDay->currentData().toInt();
    srcplan = m_sourceTask->currentData().toInt();
    // Appended, not assigned: the caller passes empty lists to get just this choice.
    dstdays.append(m_targetDay->currentData().toInt());
    dstplan.append(m_targetTask->currentData().toInt());
    qCDebug(lcTvWallConfig) << "TvWallTaskCopyWidget::getCopyTask----" << srcday << srcplan << dstdays << dstplan;
}

void TvWallTaskCopyWidget::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_margin->paint(painter);
    painter.fillRect(QRect(5, 3, width() - 10, height() - 10), Qt::white);
    // Rows 3 to 32, as high as kTitleBand.
    painter.fillRect(QRect(QPoint(5, 3), QPoint(width() - 6, 32)), QColor(236, 245, 251));
    painter.setPen(QColor(232, 247, 241));
    painter.drawLine(5, 31, width() - 10, 32);
    // The button band ends with the white panel, at height() - 8; at the least height of 207 it
    // covers rows 155 to 199.
    painter.fillRect(QRect(QPoint(5, height() - 52), QPoint(width() - 6, height() - 8)), QColor(240, 240, 240));
}
