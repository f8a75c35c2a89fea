#pragma once

// What was done with an event (EventDBInfo::dealresult). dealstate is
// Receipted once anything was done.
namespace EventDisposal {
enum Code : int {
    NotReceipted = 0,
    Receipted = 100,
    Disposed = 1001,
    Ignored = 1002,
};

// A disposed or ignored event is closed: nothing more is done with it.
inline bool isClosed(int dealresult)
{
    return dealresult == Disposed || dealresult == Ignored;
}
} // namespace EventDisposal
