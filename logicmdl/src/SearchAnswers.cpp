/*
 * Keeps scripted device-search answers in one process-wide table and copies them into replies.
 * Test code builds records with searchRecord, hands them over through scriptSearchAnswer, and
 * answer later looks them up by protocol. The table is shared between threads and guarded by a
 * mutex.
 */
#include "SearchAnswers.h"

#include "KavoOwnership.h"

#include "KavoText.h"
#include "LogicMdlTestControl.h"

#include <algorithm>
#include <cstring>

SearchAnswers &SearchAnswers::instance()
{
    static SearchAnswers answers;
    return answers;
}

void SearchAnswers::set(int protocol, const QByteArray &block, int count)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(protocol, {block, count});
}

void SearchAnswers::clear()
{
    QMutexLocker lock(&m_mutex);
    m_answers.clear();
}

bool SearchAnswers::answer(int protocol, Kavo_Proto_t *reply) const
{
    // Copied out under the lock so that allocating and filling the buffer run without it. The copy
    // keeps its bytes even if set or clear changes the table meanwhile.
    Answer a;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_answers.constFind(protocol);
        if (it == m_answers.constEnd())
            return false;
        a = it.value();
    }
    // Has to be stored before KavoReceivedBlockSize gets the reply, because the buffer must cover
    // the records this count names.
    reply->nArg4 = a.count;
    reply->pBuffer = nullptr;
    if (!a.block.isEmpty()) {
        // The block holds at least the records the count names, as the
        // module's answer does; what the script left out is zero.
        const size_t bytes = std::max(size_t(a.block.size()), KavoReceivedBlockSize(*reply));
        reply->pBuffer = AllocKavoBlock(bytes);
        if (reply->pBuffer)
            std::memcpy(reply->pBuffer, a.block.constData(), size_t(a.block.size()));
    }
    return true;
}

namespace LogicMdlTest {

void scriptSearchAnswer(int protocol, const QByteArray &block, int count)
{
    SearchAnswers::instance().set(protocol, block, count);
}

void scriptSearchAnswer(int protocol, const QList<QByteArray> &records)
{
    // The records are joined without a separator, so record n starts at n * 620 when each has the
    // full size.
    SearchAnswers::instance().set(protocol, records.isEmpty() ? QByteArray() : records.join(),
                                  records.size());
}

QByteArray searchRecord(int protocol, const QByteArray &address, int port, const QByteArray &model,
                        int reverseRegistration, const QByteArray &serial)
{
    // Zero-filled first, so the unused tail of a short text and the gaps between fields read as
    // zero.
    QByteArray rec(SearchAnswers::kRecordSize, '\0');
    // Each text fills at most its field, without a terminator when it is that long.
    auto put = [&rec](int offset, int size, const QByteArray &text) {
        std::memcpy(rec.data() + offset, text.constData(), size_t(qMin(text.size(), size)));
    };
    KavoText::writeInt(rec.data(), 0, protocol);
    put(4, 128, address);
    KavoText::writeInt(rec.data(), 132, port);
    put(520, 32, model);
    KavoText::writeInt(rec.data(), 552, reverseRegistration);
    put(556, 64, serial);
    return rec;
}

} // namespace LogicMdlTest
