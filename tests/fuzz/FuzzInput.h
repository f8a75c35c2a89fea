#pragma once

// Reads a fuzz input front to back. Past its end every read gives zero bytes,
// so a short input is a valid one whose later fields are all zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    template <typename T>
    T take()
    {
        T value{};
        const size_t n = std::min(sizeof value, m_size - m_pos);
        std::memcpy(&value, m_data + m_pos, n);
        m_pos += n;
        return value;
    }
    void fill(char *out, size_t bytes)
    {
        const size_t n = std::min(bytes, m_size - m_pos);
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
    }
    // The next bytes in place, at most max of them; *got says how many.
    const uint8_t *span(size_t max, size_t *got)
    {
        *got = std::min(max, m_size - m_pos);
        const uint8_t *at = m_data + m_pos;
        m_pos += *got;
        return at;
    }
    size_t left() const { return m_size - m_pos; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
