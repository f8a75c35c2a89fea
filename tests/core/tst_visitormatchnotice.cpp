// The face comparison answer (905) into the notice the visitor page reads.

#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "NoticeConverter.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>

namespace {

struct Candidate { int id; int score; };

// Each candidate takes 16 bytes, its id, its score and two zero words, and the feature follows the
// last one directly. Two candidates with a 512-unit feature make 32 + 2048 = 2080 bytes.
QByteArray answerBlock(const QList<Candidate> &candidates, const QByteArray &feature)
{
    QByteArray b;
    for (const Candidate &c : candidates) {
        const int32_t item[4] = {c.id, c.score, 0, 0};
        b.append(reinterpret_cast<const char *>(item), sizeof item);
    }
    return b + feature;
}

// A unit is 4 bytes, so 512 units give 2048. The bytes run 7, 38, 69 and so on, wrapping at 256,
// so a copy taken 16 bytes off, one candidate too early or late, fails the comparison.
QByteArray feature(int units)
{
    QByteArray f(units * 4, '\0');
    for (int i = 0; i < f.size(); ++i)
        f[i] = char(i * 31 + 7);
    return f;
}

// A notice that dies with the test.
struct Notice
{
    // Starts with no references: the constructor takes the only one, and the destructor's Release
    // deletes the notice, also when a failed check returns early from the test.
    DEVICENOTICE *n = new DEVICENOTICE;
    Notice() { n->AddRef(); }
    ~Notice() { n->Release(); }
};

} // namespace

class tst_VisitorMatchNotice : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
};

void tst_VisitorMatchNotice::convert_data()
{
    QTest::addColumn<int>("claimed");        // nArg2
    QTest::addColumn<int>("units");          // nArg3
    QTest::addColumn<QByteArray>("block");   // empty: no block
    QTest::addColumn<int>("blockBytes");     // -1: the size the record's fields give
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QByteArray>("data");    // the notice's feature; empty: none

    const QByteArray f = feature(512);
    QTest::newRow("two candidates and the feature")
        << 2 << 512 << answerBlock({{7, 90}, {9, 40}}, f) << -1 << QList<int>{7, 9} << QList<int>{90, 40} << f;
    QTest::newRow("no candidate, the feature comes back")
        << 0 << 512 << f << -1 << QList<int>{} << QList<int>{} << f;
    // The scores stay 81, 95, 95 as given, so the row also fails if the conversion sorts by score.
    QTest::newRow("a tie keeps the module's order")
        << 3 << 512 << answerBlock({{4, 81}, {2, 95}, {3, 95}}, f) << -1 << QList<int>{4, 2, 3}
        << QList<int>{81, 95, 95} << f;
    QTest::newRow("no block at all") << 3 << 512 << QByteArray() << -1 << QList<int>{} << QList<int>{}
                                     << QByteArray();
    // A block shorter than its count claims: the candidates it holds, no feature.
    QTest::newRow("count beyond the block")
        << 5 << 512 << answerBlock({{7, 90}, {9, 40}}, QByteArray()) << 32 << QList<int>{7, 9}
        << QList<int>{90, 40} << QByteArray();
    // The block holds 16 + 100 = 116 bytes where 16 + 2048 are claimed; the candidate is kept and
    // the partial feature dropped.
    QTest::newRow("feature cut short")
        << 1 << 512 << answerBlock({{7, 90}}, f.left(100)) << 116 << QList<int>{7} << QList<int>{90} << QByteArray();
    // Here the block is complete, 16 + 16388 bytes, so only the unit count can cause the refusal.
    QTest::newRow("feature of more than 4096 units refused")
        << 1 << 4097 << answerBlock({{7, 90}}, feature(4097)) << 16 + 4097 * 4 << QList<int>{7} << QList<int>{90}
        << QByteArray();
    // Counts as zero candidates, so the feature is read from the start of the block.
    QTest::newRow("negative count") << -3 << 512 << f << -1 << QList<int>{} << QList<int>{} << f;
}

void tst_VisitorMatchNotice::convert()
{
    QFETCH(int, claimed);
    QFETCH(int, units);
    QFETCH(QByteArray, block);
    QFETCH(int, blockBytes);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, scores);
    QFETCH(QByteArray, data);

    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_VISITOR_LEAVE;
    rec.nArg2 = claimed;
    rec.nArg3 = units;
    rec.nArg4 = 31;   // the capturing device of the request
    // With an empty block pBuffer stays as ClearKavoProto left it, while nArg2 and nArg3 still
    // claim content.
    if (!block.isEmpty()) {
        rec.pBuffer = AllocKavoBlock(size_t(block.size()));
        std::memcpy(rec.pBuffer, block.constData(), size_t(block.size()));
    }
    QVERIFY(KavoClientTakesBuffer(rec));

    Notice holder;
    DEVICENOTICE &n = *holder.n;
    // The explicit size is for blocks smaller than their fields claim: five candidates and 512
    // units would mean 2128 bytes where only 32 were allocated.
    const NoticeActions act = blockBytes < 0 ? NoticeConverter::convert(rec, n)
                                             : NoticeConverter::convert(rec, size_t(blockBytes), n);
    QVERIFY(act.emitNotice);
    QCOMPARE(rec.pBuffer, nullptr);   // the record's block went with the conversion
    QCOMPARE(n.nKind, int(LM_VISITOR_LEAVE));
    QCOMPARE(n.nWindow, 31);
    // A mismatch ends the test here, so the loop below reads no more entries than the row expects.
    QCOMPARE(n.nExtra60, ids.size());
    QList<int> gotIds, gotScores;
    for (int i = 0; i < n.nExtra60; ++i) {
        gotIds << n.pMatchIds[i];
        gotScores << n.pMatchScores[i];
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotScores, scores);
    if (data.isEmpty()) {
        QCOMPARE(n.pData, nullptr);
    } else {
        QVERIFY(n.pData);
        QCOMPARE(QByteArray(static_cast<const char *>(n.pData), data.size()), data);
    }
}

TAVREX_TEST_GUILESS_MAIN(tst_VisitorMatchNotice)
#include "tst_visitormatchnotice.moc"
