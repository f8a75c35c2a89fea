#include "ExitStop.h"

#include "DecoderScreens.h"
#include "LiveStreamScripts.h"
#include "LogicMdlImpl.h"
#include "RecordIndex.h"
#include "SearchAnswers.h"
#include "TestControl.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct Live
{
    std::mutex mutex;
    std::vector<LogicMdlImpl *> instances;
    bool atExitSet = false;
    bool postRoutineSet = false;
};

Live &live()
{
    static Live l;
    return l;
}

// At exit, objects built after a handler was set are destroyed before it
// runs: the state the threads use is built before the handler is set.
void buildSharedState()
{
    TestControl::instance();
    LiveStreamScripts::instance();
    RecordIndex::instance();
    DecoderScreens::instance();
    SearchAnswers::instance();
}

} // namespace

void ExitStop::add(LogicMdlImpl *mdl)
{
    Live &l = live();
    bool setAtExit = false;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.instances.push_back(mdl);
        setAtExit = !l.atExitSet;
        l.atExitSet = true;
        // The list of routines is emptied when they run; a later application
        // object needs the routine added again.
        if (!l.postRoutineSet) {
            l.postRoutineSet = true;
            qAddPostRoutine(&ExitStop::stopAll);
        }
    }
    if (setAtExit) {
        buildSharedState();
        std::atexit(&ExitStop::stopAll);
    }
}

void ExitStop::remove(LogicMdlImpl *mdl)
{
    Live &l = live();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto &list = l.instances;
    list.erase(std::remove(list.begin(), list.end(), mdl), list.end());
}

void ExitStop::stopAll()
{
    Live &l = live();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.postRoutineSet = false;
    for (LogicMdlImpl *mdl : l.instances)
        mdl->stopThreads();
}
