#pragma once

#include "DecodeMemory.h"

#include <memory>
#include <vector>

// The memory every picture decode together may hold, held by a test but for
// free bytes: the heavy decodes' bound and the light ones' share, so that a
// decode of any kind that needs more waits until it is freed.
class HeldDecodeMemory
{
public:
    // Waits for what decodes in flight hold; free is left of the heavy
    // decodes' bound.
    bool hold(qint64 free = 0)
    {
        m_parts.clear();
        if (!take(DecodeMemory::kBoundBytes - free))
            return false;
        for (qint64 left = DecodeMemory::kLightShareBytes; left > 0; left -= DecodeMemory::kLightBytes) {
            if (!take(qMin(left, DecodeMemory::kLightBytes)))
                return false;
        }
        return true;
    }

    void free() { m_parts.clear(); }

private:
    bool take(qint64 bytes)
    {
        m_parts.push_back(std::make_unique<DecodeMemory>());
        return m_parts.back()->reserve(bytes);
    }

    std::vector<std::unique_ptr<DecodeMemory>> m_parts;
};
