#pragma once

#include "CDevManager.h"
#include "MessageDispatcher.h"
#include "TreeNodeData.h"

#include <QMap>
#include <QWidget>

class CSearchTree;
class FaceHorizonShow;
class FaceVerticalShow;
class RealTimeScreen;

// The "Face Match" page: a four-window grid of face-match box channels, the
// tree of those boxes, the match list and the detected-face strip. Face
// alarms reach it from the alarm hub while the pop-up switch is on; from a
// detected face the operator registers a new person or adds the face to a
// registered one.
class RealtimeFaceImpliment : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    explicit RealtimeFaceImpliment(QWidget *parent = nullptr);
    ~RealtimeFaceImpliment() override;

    // 804 alarms only: 151 a detected face; 153 and 155 a match or stranger
    // card (the match list drops one without its result block). Anything
    // else is ignored.
    void dispatch(void *notice) override;

    RealTimeScreen *grid() const { return m_grid; }
    FaceVerticalShow *matchList() const { return m_matches; }
    FaceHorizonShow *faceStrip() const { return m_faces; }
    CSearchTree *tree() const { return m_tree; }

public slots:
    void slotDoubleClickedTree(TreeNodeData stData);
    void slotGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);
    void slotAddPerson(QString str, QString deviceId);
    void slotLibSupplement(QString str, QString deviceId);

private:
    RealTimeScreen *m_grid;
    FaceVerticalShow *m_matches;
    FaceHorizonShow *m_faces;
    CSearchTree *m_tree;
};
