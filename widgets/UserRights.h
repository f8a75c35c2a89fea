#pragma once

#include <QCoreApplication>

class QWidget;

// The rights of the logged-in user as the pages check them: a control that
// writes is enabled only with its right (and follows the right when it is
// taken away or given back while the page is open), and the write checks it
// again, because the page may have been opened before the rights changed.
// The bits are those of the user editor's menu rights.
class UserRights
{
    Q_DECLARE_TR_FUNCTIONS(UserRights)
public:
    static constexpr int kLiveView = 0x1;
    static constexpr int kPlayback = 0x2;
    // The event centre, and the gate-guard window that watches and searches
    // the terminals' passes.
    static constexpr int kAlarmManage = 0x4;
    // Level, mark, favourite and disposal of an event.
    static constexpr int kEventHandling = 0x8;
    static constexpr int kEmap = 0x20;
    // The resource window and every resource written elsewhere (gate persons
    // and their permissions, face libraries, TV walls, e-map editing).
    static constexpr int kResources = 0x100;
    static constexpr int kPlanConfig = 0x400;
    static constexpr int kUserManage = 0x800;
    static constexpr int kVideoDownload = 0x2000;

    // Whether the logged-in user holds every bit of right; nobody logged in
    // holds none.
    static bool granted(int right);
    // granted(), telling the operator refusedText() when not.
    static bool check(int right);
    static QString refusedText();
    // Enables control with the right now and whenever the right changes.
    static void enableWith(QWidget *control, int right);
};
