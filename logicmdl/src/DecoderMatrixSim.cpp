/*
 * Keeps one fixed-size matrix per decoder id: setMatrix copies the caller's bytes in, replacing an
 * earlier matrix, and copyMatrix copies them out under the same lock.
 */
#include "DecoderMatrixSim.h"

#include <cstring>

void DecoderMatrixSim::setMatrix(const QString &decoder, const char *block)
{
    QMutexLocker lock(&m_mutex);
    m_matrices.insert(decoder, QByteArray(block, kMatrixSize));
}

bool DecoderMatrixSim::copyMatrix(const QString &decoder, char *block) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_matrices.constFind(decoder);
    if (it == m_matrices.constEnd())
        return false;
    std::memcpy(block, it->constData(), size_t(kMatrixSize));
    return true;
}
