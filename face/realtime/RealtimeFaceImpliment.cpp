/*
 * Joins the page's four parts and passes events between them. Alarm notices come in through
 * dispatch(), which sorts them by sub-kind to the face strip or the match list; each copies what
 * it needs, so the notice is not kept. A double click in the tree becomes a play request for the
 * grid, and the tree's question about play states is answered by the grid as well. The strip's two
 * menu signals open dialogs, whose success is announced as a change of the face libraries.
 */
#include "RealtimeFaceImpliment.h"

#include "AddPersonPage.h"
#include "CCommon.h"
#include "CSearchTree.h"
#include "DEVICENOTICE.h"
#include "FaceHorizonShow.h"
#include "FaceVerticalShow.h"
#include "GlobalDataCenter.h"
#include "LibrarySupplementPage.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "PLAYDATA.h"
#include "RealTimeScreen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {
constexpr int kDetected = 151;
constexpr int kMatched = 153;
constexpr int kStranger = 155;
}

RealtimeFaceImpliment::RealtimeFaceImpliment(QWidget *parent)
    : QWidget(parent)
    , m_grid(new RealTimeScreen(this))
    , m_matches(new FaceVerticalShow(this))
    , m_faces(new FaceHorizonShow(this))
    , m_tree(new CSearchTree(this))
{
    setReceiveLevel(0);
    m_grid->setAspectMode(1);
    m_grid->setMonitorId(RealTimeScreen::kFacePage);
    m_grid->setScreenNum(4);
    m_matches->setFixedWidth(340);
    m_faces->setFixedHeight(160);
    m_tree->setFixedWidth(180);
    // Built hidden at start-up: the items wait for the page's first showing.
    m_tree->setBuildWhenShown(true);
    m_tree->setDragEnabled(true);
    m_tree->setShowType(DeviceTreeShow::FaceBoxesWithVideo);

    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(5);
    middle->addWidget(m_grid);
    middle->addWidget(m_faces);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_matches);
    layout->addLayout(middle);
    layout->addWidget(m_tree);

    // Comes after the panels are made, since dispatch() hands notices straight to them.
    MessageCenter::instance()->addDispatcher(this);

    connect(m_tree, &CSearchTree::signalLeftDoubleClick, this, &RealtimeFaceImpliment::slotDoubleClickedTree);
    connect(m_tree, &CSearchTree::signalGetPlayState, this, &RealtimeFaceImpliment::slotGetPlayState);
    connect(m_faces, &FaceHorizonShow::signalAddPerson, this, &RealtimeFaceImpliment::slotAddPerson);
    connect(m_faces, &FaceHorizonShow::signalLibSupplement, this, &RealtimeFaceImpliment::slotLibSupplement);
}

RealtimeFaceImpliment::~RealtimeFaceImpliment()
{
    // Normally the hub goes first; a page that goes earlier must not stay
    // registered behind it.
    if (MessageCenter *hub = MessageCenter::existing())
        hub->removeDispatcher(this);
}

void RealtimeFaceImpliment::dispatch(void *notice)
{
    const auto *n = static_cast<const DEVICENOTICE *>(notice);
    // Alarm-state notices (801) carry these sub-kinds too, but no picture and
    // no result block.
    if (!n || n->nKind != LM_ALARM_EVENT)
        return;
    switch (n->nSubKind) {
    case kDetected:
        m_faces->addDetectedFace(n);
        break;
    case kMatched:
    case kStranger:
        // Both kinds go the same way: the sub-kind is copied into the entry, and the list tells a
        // stranger by it.
        m_matches->addMatchResult(n);
        break;
    default:
        break;
    }
}

void RealtimeFaceImpliment::slotDoubleClickedTree(TreeNodeData stData)
{
    // Nodes of any other type start nothing here.
    if (stData.nType != 1)
        return;
    PLAYDATA data;
    // Passed by reference; 0 is the stream type if the call leaves it unchanged.
    int profile = 0;
    GlobalDataCenter::instance()->getPlayProfile(profile);
    data.hWnd = 0;
    data.nStreamType = profile;
    data.nWayNum = stData.nWayNum;
    data.nDevId = stData.nDevId;
    data.nWndIndex = 0;
    data.nReserved = 0;
    data.nGroupId = stData.nGroupId;
    m_grid->doubleClickPlaySlot(data);
}

void RealtimeFaceImpliment::slotGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState)
{
    // The map is filled in place, so the tree has its answer as soon as its signal returns. That
    // needs a direct connection, which the default type gives while both objects live in one
    // thread; a queued one would answer too late.
    m_grid->getPlayState(nDevId, nWayNum, mapState);
}

void RealtimeFaceImpliment::slotAddPerson(QString str, QString deviceId)
{
    auto dialog = std::make_unique<AddPersonPage>(deviceId.toInt(), AddPersonPage::AddFromRealtime);
    KORNET_FACE_PERSON person;
    // The form starts from a person whose numbers are 0 and whose texts are empty, with only the
    // picture given. Clearing the bytes is valid only while KORNET_FACE_PERSON stays a plain
    // struct.
    std::memset(&person, 0, sizeof person);
    // A negative answer ends the matter before the dialog is shown.
    if (dialog->setPersonInfo(person, str) < 0)
        return;
    // Any result but 1 announces nothing, so the users of the libraries are not made to reload.
    if (dialog->exec() == 1)
        CCommon::instance()->NotifyFaceLibChanged();
}

void RealtimeFaceImpliment::slotLibSupplement(QString str, QString deviceId)
{
    auto dialog = std::make_unique<LibrarySupplementPage>();
    // Libraries are loaded before anything is shown: if that fails, no dialog opens and the
    // picture is not set.
    if (!dialog->loadLibraries(deviceId.toInt()))
        return;
    dialog->setCapturePicture(str);
    if (dialog->exec() == 1)
        CCommon::instance()->NotifyFaceLibChanged();
}
