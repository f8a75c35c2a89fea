#pragma once

#include <functional>

// Whether the window system blends a translucent window with what lies under
// it. Without that, the see-through parts of a translucent window show black.
class Compositor
{
public:
    static bool isRunning();

    // Tests: answers in place of the window system (an empty one asks it
    // again); returns the previous one.
    using Answer = std::function<bool()>;
    static Answer setAnswer(Answer answer);

private:
    static bool askWindowSystem();
};
