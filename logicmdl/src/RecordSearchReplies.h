#pragma once

#include "Kavo_Proto_t.h"

#include <QList>

class SimInstallation;

// The answers to one record search (501): the segments of the channel that
// overlap the searched range, a few in each answer, then one answer with
// count 0 that ends the search. A device that cannot search answers once,
// with its error and count 0.
class RecordSearchReplies
{
public:
    // In delivery order; each answer's block (pBuffer) passes to the caller.
    // A forced result other than 0 fails the search; loseEnd leaves out the
    // final answer.
    static QList<Kavo_Proto_t> build(const Kavo_Proto_t &command, const SimInstallation &installation,
                                     const int *forcedResult, bool loseEnd);
};
