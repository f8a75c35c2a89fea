#pragma once

// A receiver of alarm notices from MessageCenter. Not a QObject: classes add it
// as a further base beside their QObject or widget base, register themselves
// in their constructors and unregister in their destructors.
class MessageDispatcher
{
public:
    virtual ~MessageDispatcher() = default;

    // notice is a DEVICENOTICE*, on the GUI thread. A receiver that keeps it
    // after returning takes its own reference.
    virtual void dispatch(void *notice) = 0;

    // 0 receives only while pop-ups are switched on; 1 and 2 always.
    int receiveLevel() const { return m_nReceiveLevel; }

protected:
    void setReceiveLevel(int level) { m_nReceiveLevel = level; }

private:
    int m_nReceiveLevel = 0;
};
