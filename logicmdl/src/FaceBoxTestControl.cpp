// Test control of the simulated face-match boxes.

#include "LogicMdlTestControl.h"

#include "FaceBoxScripts.h"
#include "FaceBoxSim.h"
#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

namespace {

// f(sim, box index, device) on the box the client id names.
template <typename F>
bool onBox(const QString &devId, F f)
{
    // The lookup and f both run inside the withInstance callback, since the simulator handed to f
    // belongs to the instance passed in there. Whatever f returns becomes the result of onBox.
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        int index = -1;
        SimDevice device;
        // When the id names no box, f is not run, and the callers below then return their
        // untouched default.
        if (!mdl.faceBoxOf(devId, &index, &device))
            return false;
        return f(mdl.faces(), index, device);
    });
}

} // namespace

// The result of onBox is dropped here, so an id that names no box gives an empty list, just like a
// box whose list is empty.
QList<QByteArray> faceLibraries(const QString &devId)
{
    QList<QByteArray> out;
    onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        out = sim.libraryRecords(index, d);
        return true;
    });
    return out;
}

QList<QByteArray> facePersons(const QString &devId)
{
    QList<QByteArray> out;
    onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        out = sim.personRecords(index, d);
        return true;
    });
    return out;
}

QList<QByteArray> faceHistory(const QString &devId)
{
    QList<QByteArray> out;
    onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        out = sim.historyRecords(index, d);
        return true;
    });
    return out;
}

// An empty array can also mean that the id names no box; the caller can't tell the two apart.
QByteArray facePicture(const QString &devId, const QByteArray &faceId)
{
    QByteArray out;
    onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        out = sim.picture(index, d, faceId);
        return true;
    });
    return out;
}

bool setFacePerson(const QString &devId, const QByteArray &record)
{
    // False covers both an id that names no box and a record the simulator refuses.
    return onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        return sim.setPerson(index, d, record);
    });
}

bool addFaceHistory(const QString &devId, const QByteArray &result)
{
    return onBox(devId, [&](FaceBoxSim &sim, int index, const SimDevice &d) {
        return sim.addHistory(index, d, result);
    });
}

void scriptFaceCount(const QString &operation, const QString &devId, int count)
{
    FaceBoxScripts::setCount(operation, devId, count);
}

void setFaceTasksHeld(bool held)
{
    FaceBoxSim::setHeld(held);
}

bool stepFaceTasks(int percent, int timeoutMs)
{
    // Without an instance no tick would ever take the step up.
    if (!hasInstance())
        return false;
    // A timeout of zero or less is raised to 1 ms, so queueStep gets a positive wait.
    return FaceBoxSim::queueStep(percent, qMax(1, timeoutMs));
}

} // namespace LogicMdlTest
