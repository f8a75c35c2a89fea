// Test control of the visitor guests.

#include "LogicMdlTestControl.h"

#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

QMap<int, QByteArray> visitorGuests()
{
    // Stays empty when there is no instance to run the lambda.
    QMap<int, QByteArray> out;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        out = mdl.visitors().guests();
        return true;
    });
    return out;
}

// VisitorSim clamps the score, so 0 becomes 1 and 150 becomes 100; without an instance nothing is
// set.
void setVisitorExactScore(int score)
{
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        mdl.visitors().setExactScore(score);
        return true;
    });
}

} // namespace LogicMdlTest
