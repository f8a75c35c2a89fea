#pragma once

// The event-plan engine. Its alarm categories are read from the logic
// module's threads, so alarmCategory touches no state.
class EventPlanManage
{
public:
    static EventPlanManage *instance();
    static void release();

    // The code standing for the category of an alarm type, 0 for none.
    static int alarmCategory(unsigned int alarmType);

private:
    EventPlanManage() = default;
    ~EventPlanManage() = default;
};
