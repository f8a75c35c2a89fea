/*
 * Turns the wizard's pages and decides when its draft is written. The three pages share one stack
 * and one m_draft, while m_step selects the page, the text of "Next" and the painted step picture.
 * "Next" first runs the check for the current step and turns the page only if it passes; that
 * check is also where the chosen channels and a modified sub-station's form enter the draft. On
 * the last page the same button saves the draft, emits signalDone and closes. "Cancel" closes
 * without saving.
 */
#include "SlaveSet.h"

#include "FramelessDrag.h"
#include "SlaveChannel.h"
#include "SlaveChannelEntry.h"
#include "SlaveInfo.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "SlaveStyle.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The pages are handed the wizard's own copy of the draft, not the argument, so what they edit
// stays valid after the caller's object is gone.
SlaveSet::SlaveSet(const SlaveDraft &draft, QWidget *parent)
    : ShadowPop(parent, true)
    , m_draft(draft)
    , m_stack(new QStackedWidget(this))
    , m_devicePage(new SlaveInfo(&m_draft, m_stack))
    , m_channelPage(new SlaveChannel(m_draft, m_stack))
    , m_userPage(new SlaveSetUser(&m_draft, m_stack))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_previous(new QPushButton(tr("Previous"), this))
    , m_next(new QPushButton(tr("Next"), this))
{
    setFixedSize(610, 500);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    new FramelessDrag(this, FramelessDrag::Anywhere);
    for (int i = 0; i < 3; ++i)
        m_stepPictures[i] = QPixmap(QStringLiteral(":/slave/step%1").arg(i + 1));

    // The step names stand under the step picture, 125 pixels in from
    // each side; longer names take from that margin.
    const QList<QLabel *> names{new QLabel(tr("Device config"), this), new QLabel(tr("Related channel"), this),
                                new QLabel(tr("User Manage"), this)};
    int namesWidth = 0;
    for (QLabel *name : names)
        namesWidth += name->sizeHint().width();
    const int kStepMargin = 125;
    const int kNameGap = 20;
    const int room = width() - 10 - 2 * kNameGap;
    // The names share what the layout's 5-pixel sides and two 20-pixel gaps leave: 610 - 10 - 40 =
    // 560. Names of 250 pixels in total would leave 155 a side, cut to 125; 400 leave 80; 600 give
    // -20, raised to 0.
    const int margin = qBound(0, (room - namesWidth) / 2, kStepMargin);
    auto *labels = new QHBoxLayout;
    labels->setContentsMargins(margin, 30, margin, 0);
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            labels->addStretch();
        labels->addWidget(names[i]);
    }

    m_stack->setFixedHeight(300);
    // The order of adding sets the indexes 0 to 2 that showStep passes to the stack.
    m_stack->addWidget(m_devicePage);
    m_stack->addWidget(m_channelPage);
    m_stack->addWidget(m_userPage);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(50, 0, 50, 0);
    buttons->setSpacing(12);
    buttons->addStretch();
    for (QPushButton *button : {m_cancel, m_previous, m_next}) {
        button->setFixedSize(72, 24);
        button->setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 38, 5, 5);
    layout->addLayout(labels);
    layout->addStretch(15);
    layout->addWidget(m_stack);
    layout->addStretch(8);
    layout->addLayout(buttons);
    layout->addStretch(3);

    m_previous->hide();
    if (!m_draft.isModifying())
        m_next->setEnabled(false);
    m_stack->setCurrentWidget(m_devicePage);

    connect(m_next, &QPushButton::clicked, this, &SlaveSet::onNextClicked);
    // Return does what the step asks for next: the test login on the first
    // step until it succeeded ("Next" is off until then), else "Next".
    setMainAction([this] {
        if (m_next->isVisible() && m_next->isEnabled())
            m_next->click();
        else if (m_step == 0)
            m_devicePage->signinButton()->click();
    });
    connect(m_previous, &QPushButton::clicked, this, &SlaveSet::onPreviousClicked);
    connect(m_cancel, &QPushButton::clicked, this, &SlaveSet::onCancelClicked);
    connect(m_devicePage, &SlaveInfo::signalLogin, this, [this] { m_next->setEnabled(true); });
}

SlaveSet::~SlaveSet() = default;

bool SlaveSet::checkDeviceStep()
{
    // A new sub-station is the one of the last successful test login.
    if (!m_draft.isModifying())
        return true;
    // The form is read into a copy, so a refused form leaves the draft as it was.
    SlaveDBInfo slave = m_draft.slave();
    if (!m_devicePage->readForm(slave))
        return false;
    m_draft.setSlave(slave);
    return true;
}

bool SlaveSet::checkChannelStep()
{
    // The keys come from the panel's rows, not from the draft, which takes them over once the list
    // has passed both checks.
    const QList<int> keys = m_channelPage->panel()->channelKeys();
    if (keys.isEmpty()) {
        ZMessageBox::showMessage(tr("Channel is empty!"), ZMessageBox::Ok);
        return false;
    }
    // The sub-station is handed one block of linked channels.
    if (keys.size() > SlaveChannelBlock::kEntries) {
        ZMessageBox::showMessage(tr("At most %1 channels can be linked!").arg(SlaveChannelBlock::kEntries),
                                 ZMessageBox::Ok);
        return false;
    }
    m_draft.setLinkChannels(keys);
    return true;
}

void SlaveSet::showStep(int step)
{
    m_step = step;
    m_stack->setCurrentIndex(step);
    m_previous->setVisible(step > 0);
    m_next->setText(step == 2 ? tr("Done") : tr("Next"));
    // paintEvent picks the picture by m_step, so a new step needs a repaint.
    update();
}

void SlaveSet::onNextClicked()
{
    // The cases name the step being entered: page 0 gives 1, and page 2 gives 3, which lands in
    // the default branch, the save.
    switch (m_step + 1) {
    case 1:
        if (checkDeviceStep())
            showStep(1);
        break;
    case 2:
        if (checkChannelStep())
            showStep(2);
        break;
    default:
        // The right is checked at the moment of saving; without it the wizard stays open with its
        // draft unsaved.
        if (!UserRights::check(UserRights::kResources))
            return;
        if (!m_draft.save()) {
            // Nothing is lost: the wizard stays with the operator's data.
            ZMessageBox::showMessage(tr("Failed to save the sub-station!"), ZMessageBox::Ok);
            return;
        }
        // Emitted before close(), which with WA_DeleteOnClose also ends the wizard's life, so
        // receivers can still read it.
        emit signalDone();
        close();
        break;
    }
}

void SlaveSet::onPreviousClicked()
{
    if (m_step > 0)
        showStep(m_step - 1);
}

void SlaveSet::onCancelClicked()
{
    if (ZMessageBox::showMessage(tr("Cancel?"), ZMessageBox::Ok | ZMessageBox::No) == ZMessageBox::Ok)
        close();
}

void SlaveSet::paintEvent(QPaintEvent *event)
{
    ShadowPop::paintEvent(event);
    const QPixmap &picture = m_stepPictures[m_step];
    QPainter p(this);
    // Centres the picture: one of 400 pixels in the 610-pixel window starts at 305 - 200 = 105, on
    // the last step at 106.
    const int x = width() / 2 - picture.width() / 2 + (m_step == 2 ? 1 : 0);
    p.drawPixmap(x, 85, picture);
}
