#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

// The virtual matrix a TV-wall master was last given (command 1010), keyed
// by the client's device id of the decoder: its later virtual-screen answers
// (1011) describe those screens. Thread-safe.
class DecoderMatrixSim
{
public:
    static constexpr int kMatrixSize = 544772;

    void setMatrix(const QString &decoder, const char *block);
    // Copies the kept matrix into a block of kMatrixSize; false when the
    // decoder was given none.
    bool copyMatrix(const QString &decoder, char *block) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_matrices;
};
