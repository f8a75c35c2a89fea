#pragma once

// The week schedule of event plans and alarm subscriptions: 7 days, Monday
// first, of 96 quarter-hours each; the byte 0xAF arms a quarter-hour, and the
// editors write 0x00 for a disarmed one.
namespace WeekSchedule {
constexpr int kDays = 7;
constexpr int kQuarters = 96;
constexpr int kBytes = kDays * kQuarters;
constexpr unsigned char kArmed = 0xAF;
constexpr unsigned char kDisarmed = 0x00;
constexpr int kMaxRuns = 4;
} // namespace WeekSchedule
