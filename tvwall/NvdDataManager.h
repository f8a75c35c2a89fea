#pragma once

// The decoder manager: the network video decoders and their output nodes.
//
// This is the least the main window's start-up and teardown and the resource
// window need; the TV-wall subsystem replaces it.
class NvdDataManager
{
public:
    static NvdDataManager *instance();
    // The manager when it exists, without creating it.
    static NvdDataManager *existing();
    static void release();

    // Asks the decoder (every decoder when the id is 0 or less) for its node,
    // monitor and virtual-screen information again. For now it only counts.
    void requestDecoderInfo(int deviceId);
    int requestCount() const { return m_requests; }
    int lastRequestedDecoder() const { return m_lastDecoder; }

private:
    NvdDataManager() = default;
    ~NvdDataManager() = default;

    int m_requests = 0;
    int m_lastDecoder = 0;
};
