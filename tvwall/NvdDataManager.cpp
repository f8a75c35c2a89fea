/*
 * Holds one lazily created manager that notes information requests; after release() the next
 * instance() call builds a fresh one with zeroed counts, unless ServiceLifetime is closed.
 */
#include "NvdDataManager.h"

#include "ServiceLifetime.h"

namespace {
NvdDataManager *s_instance = nullptr;
}

NvdDataManager *NvdDataManager::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new NvdDataManager;
    }
    return s_instance;
}

NvdDataManager *NvdDataManager::existing()
{
    return s_instance;
}

void NvdDataManager::release()
{
    delete s_instance;
    s_instance = nullptr;
}

void NvdDataManager::requestDecoderInfo(int deviceId)
{
    ++m_requests;
    m_lastDecoder = deviceId;
}
