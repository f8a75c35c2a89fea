/*
 * Lays out the bar and turns its two controls into signals. A preview toggle is stored in CCommon
 * and then announced as start or close; a change of the hidden selector is announced as a screen
 * id. setCurrentPlanViewId refills the selector from the plan view's TV wall, and the refill
 * itself fires the selector's signal, so listeners connected beforehand hear the result.
 */
#include "PlanViewBar.h"

#include "CCommon.h"
#include "Label.h"
#include "PlanViewDatabase.h"
#include "StoreText.h"
#include "TvWallManage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

PlanViewBar::PlanViewBar(QWidget *parent)
    : QWidget(parent)
    , m_font(QStringLiteral("Arial"))
    , m_title(new Label(tr("New View Plan"), this))
    , m_nameLabel(new QLabel(tr("Plan Name:"), this))
    , m_name(new QLineEdit(this))
    , m_screens(new QComboBox(this))
    , m_preview(new QCheckBox(tr("Preview"), this))
{
    m_font.setPixelSize(12);
    // Wide enough for either title, so that the bar does not move when it changes.
    const int titleWidth = qMax(m_title->fontMetrics().horizontalAdvance(tr("New View Plan")),
                                m_title->fontMetrics().horizontalAdvance(tr("Modify View Plan")));
    // Ten pixels of slack, but never below 140: a text 120 wide gives 140, one 150 wide gives 160.
    m_title->setFixedWidth(qMax(140, titleWidth + 10));
    m_nameLabel->setFont(m_font);
    m_nameLabel->setMinimumSize(85, 20);
    m_nameLabel->setFixedHeight(20);
    m_screens->setFixedSize(100, 20);
    m_screens->hide();
    m_preview->setFont(m_font);
    m_preview->setMinimumSize(100, 20);
    m_preview->setFixedHeight(20);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(20);
    layout->addWidget(m_screens);
    layout->addStretch();
    layout->addWidget(m_preview);

    connect(m_preview, &QCheckBox::stateChanged, this, &PlanViewBar::stateChangedSlot);
    connect(m_screens, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlanViewBar::onSlotScreenCurrentChangedFunc);
}

QString PlanViewBar::planName() const
{
    return m_name->text();
}

void PlanViewBar::setPlanName(const QString &name)
{
    m_name->setText(name);
}

void PlanViewBar::setModifying(bool modifying)
{
    m_title->setCaption(modifying ? tr("Modify View Plan") : tr("New View Plan"));
}

QString PlanViewBar::title() const
{
    return m_title->caption();
}

int PlanViewBar::currentVScreenId() const
{
    // The "Select" entry is added without data, and an invalid variant converts to 0.
    return m_screens->currentData().toInt();
}

void PlanViewBar::stateChangedSlot(int state)
{
    // Stored before the signals go out, so that a directly connected listener reading the state
    // gets the new one.
    CCommon::instance()->SetPlanViewPreviewState(state);
    if (state == Qt::Unchecked)
        emit closePlanviewVideo();
    else if (state == Qt::Checked)
        emit startPlanviewPreView();
}

void PlanViewBar::setCurrentPlanViewId(int planviewId)
{
    PlanViewDBInfo view;
    // Set before the read, so that a plan view that is not found counts as one without a TV wall.
    view.tvSN = 0;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.getPlanView(view, planviewId);
        store.close();
    }
    VirtualScreenDBInfo *screens = nullptr;
    int count = 0;
    if (view.tvSN > 0) {
        if (TvWallManage *walls = TvWallManage::instance())
            walls->queryVirtualScreens(view.tvSN, &screens, &count);
    }
    // Refilling changes the current index several times. With screens 7 and 9, listeners hear 0
    // while the list holds only "Select", and 7 at the end; the last signal is the one that
    // counts.
    m_screens->clear();
    m_screens->addItem(tr("Select"));
    for (int i = 0; i < count; ++i)
        m_screens->addItem(TvWallManage::shownScreenName(storeText(screens[i].name)), screens[i].id);
    // The names and ids are in the selector by now, so the array is no longer needed.
    TvWallManage::releaseArray(screens, count);
    // Entry 0 is "Select", so a count above 1 means that at least one screen was listed.
    if (m_screens->count() > 1)
        m_screens->setCurrentIndex(1);
}

void PlanViewBar::onSlotScreenCurrentChangedFunc(int)
{
    emit signalCurrentVScreenID(currentVScreenId());
}
