#pragma once

// The level of an event (EventDBInfo::alarmlevel), lowest first.
namespace EventLevel {
enum Level : int {
    Notice = 1,
    Normal = 2,
    Important = 3,
    Alarm = 4,
};
} // namespace EventLevel
