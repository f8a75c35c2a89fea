/*
 * Declares a mutex-guarded singleton: Init writes calls and reads the dialog switch, while the
 * test functions read, switch and reset it.
 */
#pragma once

#include "DornConfigTestControl.h"

#include <QMutex>

// The process-wide record of Init calls behind the test control.
class DornConfigRecorder
{
public:
    static DornConfigRecorder &instance();

    void record(const DornConfigTest::Call &call);
    DornConfigTest::Call last() const;
    int count() const;
    bool dialogShown() const;
    void setDialogShown(bool shown);
    void reset();

private:
    DornConfigRecorder() = default;

    mutable QMutex m_mutex;
    DornConfigTest::Call m_last;
    int m_count = 0;
    bool m_dialogShown = true;
};
