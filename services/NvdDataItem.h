#pragma once

#include <cstdlib>
#include <cstring>

// One stored decoder answer: the decoder's device id and a heap block of the
// answer's fixed size. The item owns its block.
struct NvdDataItem
{
    NvdDataItem(int decoder, int bytes)
        : decoderId(decoder), size(bytes), data(static_cast<char *>(std::calloc(size_t(bytes), 1)))
    {
    }
    ~NvdDataItem() { std::free(data); }
    NvdDataItem(const NvdDataItem &) = delete;
    NvdDataItem &operator=(const NvdDataItem &) = delete;

    // A deep copy: a new item with a new block holding the same bytes.
    NvdDataItem *clone() const
    {
        auto *copy = new NvdDataItem(decoderId, size);
        if (copy->data && data)
            std::memcpy(copy->data, data, size_t(size));
        return copy;
    }

    int decoderId;
    int size;
    char *data;
};
