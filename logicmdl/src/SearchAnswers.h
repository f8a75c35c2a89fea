#pragma once

#include "Kavo_Proto_t.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

// Device-search answers that tests set per manufacturer code: the raw block
// of 620-byte records and the count the answer claims. Process-wide, like
// the other scripts; thread-safe.
class SearchAnswers
{
public:
    static constexpr int kRecordSize = 620;

    static SearchAnswers &instance();

    void set(int protocol, const QByteArray &block, int count);
    void clear();
    // Fills pBuffer (a copy of the block, null when it is empty), nArg4 (the
    // count) and nArg5 (the block's byte length) of the reply; false when no
    // test set an answer for the code.
    bool answer(int protocol, Kavo_Proto_t *reply) const;

private:
    SearchAnswers() = default;

    struct Answer
    {
        QByteArray block;
        int count = 0;
    };
    mutable QMutex m_mutex;
    QHash<int, Answer> m_answers;
};
