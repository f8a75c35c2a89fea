#pragma once

// The decoder manager: the network video decoders and their output nodes.
//
// This is the least the main window's start-up and teardown need; the TV-wall
// subsystem replaces it.
class NvdDataManager
{
public:
    static NvdDataManager *instance();
    // The manager when it exists, without creating it.
    static NvdDataManager *existing();
    static void release();

private:
    NvdDataManager() = default;
    ~NvdDataManager() = default;
};
