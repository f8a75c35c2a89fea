/*
 * Collects a wall's name, note and active state, and on Finish checks, saves and sends the edited
 * wall. The pages inside the navigation widget work on the edit state in TvWallManage, and
 * onSlotFinishFunc reads that same state back. Its order matters: the checks come first, then the
 * virtual matrix is built, then the store saves, and only after a successful save does the matrix
 * go to the master decoder. The decoder's answer comes back later as a notice carrying this
 * wizard's requester tag and is only logged.
 */
#include "TvWallWizard.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "DEVICENOTICE.h"
#include "DecodingDBInfo.h"
#include "EventPlanManage.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "NvdVirtualMatrix.h"
#include "RequesterTags.h"
#include "StoreText.h"
#include "TvWallConfigLog.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"
#include "TvWallNavigationWidget.h"
#include "TvWallSteps.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The limit counts UTF-16 units, each at most three bytes in UTF-8, so a full name takes up to 192
// bytes and stays below kTextBytes. The note field has no such limit and relies on the byte check
// in onSlotFinishFunc.
constexpr int kNameChars = 64;
constexpr int kTextBytes = 255;     // name and note, with their NUL

void message(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, QString(), 0);
}

} // namespace

TvWallWizard::TvWallWizard(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_topRow(new QHBoxLayout)
    , m_nameEdit(new QLineEdit(this))
    , m_activeBox(new QCheckBox(tr("Active"), this))
    , m_noteEdit(new QLineEdit(this))
    , m_navigation(new TvWallNavigationWidget(this))
{
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_topRow->setContentsMargins(25, 20, 25, 20);
    // Its own spacing: the wizard's layout has none, and a caption would run
    // into its field.
    m_topRow->setSpacing(6);
    m_nameEdit->setMaxLength(kNameChars);
    m_nameEdit->setFixedWidth(190);
    // The default for a new wall; a wall being modified overwrites it below with its stored state.
    m_activeBox->setChecked(true);
    m_activeBox->setStyleSheet(QStringLiteral("QCheckBox::indicator:unchecked{ image:url(:/common/checkbox); }"
                                              "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"));
    m_noteEdit->setMinimumWidth(577);
    m_topRow->addWidget(new QLabel(tr("tvwall name:"), this));
    m_topRow->addWidget(m_nameEdit);
    m_topRow->addWidget(m_activeBox);
    m_topRow->addStretch();
    m_topRow->addWidget(new QLabel(tr("note:"), this));
    m_topRow->addWidget(m_noteEdit);
    m_mainLayout->addLayout(m_topRow);
    m_mainLayout->addWidget(m_navigation, 1);

    TvWallManage *store = TvWallManage::instance();
    if (store && store->getEditMode() == TvWallManage::ModifyingWall) {
        TvWallDBInfo wall;
        store->getCurrentTvWall(wall);
        m_nameEdit->setText(storeText(wall.name));
        m_noteEdit->setText(storeText(wall.note));
        m_activeBox->setChecked(store->isCurrentActive());
    }

    // Cancel is passed straight on as the wizard's own signal, while Finish goes through the slot,
    // which may refuse and keep the wizard open.
    connect(m_navigation, &TvWallNavigationWidget::signalCancel, this, &TvWallWizard::signalCancel);
    connect(m_navigation, &TvWallNavigationWidget::signalFinish, this, &TvWallWizard::onSlotFinishFunc);
    if (CCommon *common = CCommon::instance()) {
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallWizard::onSlotReceiveNoticeFunc);
        connect(this, &TvWallWizard::signalRefreshTvWallList, common, &CCommon::signalTvWallEnable);
    }
}

TvWallWizard::~TvWallWizard() = default;

// The same tag goes out with the command and is compared with each notice, so it must not change
// between the two or the answer is ignored.
int TvWallWizard::requesterTag()
{
    return m_requesterTag ? m_requesterTag : RequesterTags::tagFor(this);
}

// Nothing reaches the store or the decoder until every check passed; the
// save writes the wall, its bindings, screens, grid and task-plan removal
// in one transaction.
bool TvWallWizard::decodersExist(const TvWallDBInfo &wall)
{
    CDevManager *devices = CDevManager::instance();
    // Without a device manager no decoder can be confirmed, which counts as missing and stops the
    // save.
    if (!devices)
        return false;
    DeviceDBInfo device;
    // A master id of 0 or less means there is no master to look up. Bindings without a device are
    // passed over in the same way below.
    if (wall.master > 0 && !devices->GetDevice(wall.master, &device))
        return false;
    QList<DecodingDBInfo> bindings;
    if (TvWallManage *store = TvWallManage::instance())
        store->getCurrentDecodingList(bindings);
    for (const DecodingDBInfo &d : qAsConst(bindings)) {
        if (d.deviceid > 0 && !devices->GetDevice(d.deviceid, &device))
            return false;
    }
    return true;
}

void TvWallWizard::onSlotFinishFunc()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    const QString name = m_nameEdit->text();
    const QString note = m_noteEdit->text();
    if (name.isEmpty()) {
        message(tr("Name is empty!"));
        return;
    }
    // The sizes are in UTF-8 bytes and one byte is kept for the NUL, so 254 bytes still pass. A
    // note of 84 three-byte characters (252 bytes) fits, one of 85 (255 bytes) is refused.
    if (name.toUtf8().size() >= kTextBytes || note.toUtf8().size() >= kTextBytes) {
        message(tr("The name or the note is too long!"));
        return;
    }
    store->setCurrentActive(m_activeBox->isChecked());
    // Written before the remaining checks, so a refusal further down leaves the new name and note
    // in the edit state but not in the saved wall. The wall is read back after this to compare the
    // name as the store holds it.
    store->setCurrentNameNote(name, note);
    const int mode = store->getEditMode();
    TvWallDBInfo wall;
    store->getCurrentTvWall(wall);
    // A modified wall passes its own id so that keeping its name is not taken for a duplicate; a
    // new wall passes 0.
    if (store->isNameUsed(storeText(wall.name), mode == TvWallManage::ModifyingWall ? wall.id : 0)) {
        message(tr("name exist already!"));
        return;
    }
    // Bindings of cells a smaller split removed are not part of the wall.
    QList<DecodingDBInfo> bindings;
    store->getCurrentDecodingList(bindings);
    // The loop runs over a copy of the list, so removing from the store does not disturb it. With
    // a wall size of 4, bindings of screens 5 and up go. This has to precede the conflict check,
    // or a binding of a cell no longer shown could block the save.
    for (const DecodingDBInfo &d : qAsConst(bindings)) {
        if (d.screen > wall.tvsize)
            store->removeCurrentDecoding(d.screen);
    }
    if (store->hasBindingConflict()) {
        message(tr("Repeat bind!"));
        return;
    }
    // A decoder deleted while the wizard was open leaves its cells unbound
    // on screen but not in the edited wall: the wall would name a missing
    // master or output.
    if (!decodersExist(wall)) {
        message(tr("A decoder of this TV wall no longer exists!"));
        return;
    }
    NVD_VIRTUAL_MATRIX *matrix = nullptr;
    // The flag is 0 after a master was bound or loaded and 1 after a stand-alone decoder. The
    // matrix is built before the save so that a wall too large for its decoder is refused with
    // nothing written.
    if (store->getModifyFlag() == 0) {
        matrix = buildVirtualMatrix();
        if (!matrix)
            return;
    }
    const bool layoutChanged = mode == TvWallManage::ModifyingWall && m_navigation->isLayoutChanged();
    // Set in both cases, before the save that acts on it, so a value from an earlier attempt does
    // not linger.
    store->setCurrentTaskPlansDropped(layoutChanged);
    if (store->saveCurrentData() == -1) {
        qCDebug(lcTvWallConfig) << "TvWallWizard: saving the TV-wall configuration failed";
        // The block has not been handed to a command yet, so it is still this function's to free.
        FreeKavoBlock(matrix);
        message(tr("Failed to save the TV wall!"));
        return;
    }
    // The decoder is told only about a wall that has been saved. The call takes the block over,
    // and matrix must not be used after it.
    if (matrix)
        synchVirtualScreenToNvd(matrix, wall.master);
    if (layoutChanged) {
        if (CCommon *common = CCommon::instance()) {
            common->ReloadPlanViews();
            common->ReloadChannelBinds();
        }
        if (EventPlanManage *plans = EventPlanManage::instance())
            plans->clearLinkWindows();
    }
    // The edit ends only after a successful save; the refusals above return with the mode
    // unchanged, so Finish can be pressed again.
    store->setEditMode(TvWallManage::NoEdit);
    // Puts the flag back to 0, so a stand-alone decoder in this wall does not decide the matrix
    // step of the next one.
    if (store->getModifyFlag() == 1)
        store->setModifyFlag(0);
    emit signalRefreshTvWallList();
    qCDebug(lcTvWallConfig) << "5555 TvWallNavigationWidget::signalFinish----------- the TV-wall list refreshes";
    // Sent last, after the list refresh; nothing in this slot uses the wizard once a receiver has
    // handled it.
    emit signalFinish();
}

// Reads wall, screens and bindings from the store again, so bindings removed earlier in
// onSlotFinishFunc are already left out. The caller owns the returned block; a null result means
// the save must not go on.
NVD_VIRTUAL_MATRIX *TvWallWizard::buildVirtualMatrix()
{
    TvWallManage *store = TvWallManage::instance();
    TvWallDBInfo wall;
    store->getCurrentTvWall(wall);
    qCDebug(lcTvWallConfig) << "0000----TvWallWizard::synchVirtualScreenToNvd----" << wall.id << wall.master;
    QList<VirtualScreenDBInfo> screens;
    QList<DecodingDBInfo> decodings;
    store->getCurrentVirtualScreenList(screens);
    store->getCurrentDecodingList(decodings);
    auto *block = static_cast<NVD_VIRTUAL_MATRIX *>(AllocKavoBlock(sizeof(NVD_VIRTUAL_MATRIX)));
    if (!block)
        return nullptr;
    // A false result means the wall does not fit the block, which is then freed here before the
    // message.
    if (!NvdVirtualMatrix::fill(wall, screens, decodings, *block)) {
        FreeKavoBlock(block);
        message(tr("The wall has more virtual screens or outputs than its decoder takes!"));
        return nullptr;
    }
    qCDebug(lcTvWallConfig) << "1111 TvWallWizard::synchVirtualScreenToNvd---- setting the virtual screens:" << screens.size()
             << block->nScreenCount << wall.master;
    return block;
}

// Owns the block from the call on: it is either freed here or goes away with the command. The
// master's id is sent as text, and the tag brings the answer back to this wizard.
void TvWallWizard::synchVirtualScreenToNvd(NVD_VIRTUAL_MATRIX *block, int master)
{
    CCommon *common = CCommon::instance();
    if (!common) {
        FreeKavoBlock(block);
        return;
    }
    // The block goes with the command.
    common->DecoderCreateTvWall(0, block, QString::number(master), requesterTag(), 0);
}

void TvWallWizard::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    // The signal carries notices for other requesters too; those are left with their data
    // untouched.
    if (notice->nParam0 != requesterTag())
        return;
    // The result is only logged, so a decoder that rejects the matrix does not undo the saved
    // wall. For the three kinds below, the data is freed without being read.
    if (notice->nKind == LM_DECODER_SET_VIRTUAL_MATRIX)
        qCDebug(lcTvWallConfig) << "2222 TvWallWizard::onSlotReceiveNoticeFunc----VKM_Decode_SetVirtualMatrix----"
                 << notice->strDevId << notice->nResult;
    else if (notice->nKind == LM_DECODER_GET_VIRTUAL_INFO || notice->nKind == LM_DECODER_SCREEN_PLAY
             || notice->nKind == LM_DECODER_SET_SCENE_PLAN)
        notice->FreeData();
}
