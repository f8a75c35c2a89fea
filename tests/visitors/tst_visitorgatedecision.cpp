// The gate's decision on a comparison answer, without the page: which guest
// the store is asked for, and the visit a verdict leaves with every field of
// the guest's record (the page test sees the name and the reason only).

#include "PersonDBInfo.h"
#include "StoreText.h"
#include "VisitorGateDecision.h"
#include "TestMain.h"

#include <QtTest>

using Verdict = VisitorGateDecision::Verdict;
// Feeds candidate lists straight into VisitorGateDecision and checks the verdict, the persons
// looked up, the gate and the visit that results. lookUp() plays the guest store and notes each id
// it is asked for. Every data row gives the candidates with the expected outcome, and
// verdictAndVisit() builds one decision from them and then compares its answers. Verdict is
// declared as a metatype so that it can be a column of the test data.
Q_DECLARE_METATYPE(Verdict)

namespace {

using GateCandidates = QList<QPair<int, int>>;   // person id, score

// The guests of the store: 5 Ann, 6 Bob on the black list.
bool lookUp(int personId, PersonDBInfo &person, QList<int> *asked)
{
    // Noted before the id is checked, so a lookup that finds nobody counts as well: person 77
    // shows up in the list.
    asked->append(personId);
    if (personId != 5 && personId != 6)
        return false;
    person.personId = personId;
    setStoreText(person.name, personId == 5 ? QStringLiteral("Ann Guest") : QStringLiteral("Bob Black"));
    person.org = personId == 5 ? 2 : VisitorGateDecision::kBlackListOrg;
    person.sex = 1;
    person.type = 3;
    // These texts carry the id, "ID-5" or "ID-6", so a visit filled from the wrong guest or the
    // wrong field shows up.
    setStoreText(person.certificate, QStringLiteral("ID-%1").arg(personId));
    setStoreText(person.company, QStringLiteral("Company %1").arg(personId));
    setStoreText(person.picturePath, QStringLiteral("/guests/%1.jpg").arg(personId));
    return true;
}

} // namespace

class tst_VisitorGateDecision : public QObject
{
    Q_OBJECT
private slots:
    void verdictAndVisit_data();
    void verdictAndVisit();
};

void tst_VisitorGateDecision::verdictAndVisit_data()
{
    QTest::addColumn<GateCandidates>("candidates");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QList<int>>("asked");      // the persons the store is asked for
    QTest::addColumn<int>("passReason");        // of the visit; -1: none

    QTest::newRow("no candidate asks nobody") << GateCandidates{} << Verdict::NoCandidate << QList<int>{} << -1;
    // 95 beats 20, and of the two at 95 the first in the list wins. So 5 is asked for and passes
    // with reason 1, while 6 is not looked up at all.
    QTest::newRow("only the best is asked for")
        << GateCandidates{{6, 20}, {5, 95}, {6, 95}} << Verdict::Pass << QList<int>{5} << 1;
    // The score must exceed 80. The store is asked even so, which is why 5 stands in the list of
    // lookups.
    QTest::newRow("score 80 is no match") << GateCandidates{{5, 80}} << Verdict::NotFound << QList<int>{5} << -1;
    QTest::newRow("unknown person") << GateCandidates{{77, 99}} << Verdict::NotFound << QList<int>{77} << -1;
    // 88 would be a match, but the person's org is the black list. The visit is still filled in,
    // with reason 4.
    QTest::newRow("black list is refused") << GateCandidates{{6, 88}} << Verdict::Refused << QList<int>{6} << 4;
}

void tst_VisitorGateDecision::verdictAndVisit()
{
    // The alias is needed here: written out, the comma in QPair<int, int> would split the macro's
    // arguments.
    QFETCH(GateCandidates, candidates);
    QFETCH(Verdict, verdict);
    QFETCH(QList<int>, asked);
    QFETCH(int, passReason);

    // The decision takes ids and scores as two parallel arrays with one count, so both are filled
    // in the same step.
    QVector<int> ids;
    QVector<int> scores;
    for (const auto &c : candidates) {
        ids << c.first;
        scores << c.second;
    }
    QList<int> lookups;
    const VisitorGateDecision decision(ids.constData(), scores.constData(), ids.size(),
                                       [&lookups](int id, PersonDBInfo &p) { return lookUp(id, p, &lookups); });
    QCOMPARE(decision.verdict(), verdict);
    QCOMPARE(lookups, asked);
    // 7 is just some configured gate. Gate 0 means none is configured, so even a pass opens
    // nothing there.
    QCOMPARE(decision.opensGate(7), verdict == Verdict::Pass);
    QVERIFY(!decision.opensGate(0));

    const VisitDBInfo visit = decision.visit(QStringLiteral("2026-01-05 10:00:00"));
    QCOMPARE(visit.passReason, passReason);
    // Without a pass reason there is no person, and the visit keeps id -1. Returning here also
    // guards asked.first() below, as the list is empty when there was no candidate.
    if (passReason < 0) {
        QVERIFY(!decision.person());
        QCOMPARE(visit.personId, -1);
        return;
    }
    const int id = asked.first();
    QCOMPARE(decision.person()->personId, id);
    QCOMPARE(visit.personId, id);
    QCOMPARE(storeText(visit.name), id == 5 ? QStringLiteral("Ann Guest") : QStringLiteral("Bob Black"));
    QCOMPARE(visit.sex, 1);
    QCOMPARE(visit.type, 3);
    QCOMPARE(storeText(visit.certificate), QStringLiteral("ID-%1").arg(id));
    QCOMPARE(storeText(visit.company), QStringLiteral("Company %1").arg(id));
    QCOMPARE(storeText(visit.picturePath), QStringLiteral("/guests/%1.jpg").arg(id));
    QCOMPARE(storeText(visit.visitTime), QStringLiteral("2026-01-05 10:00:00"));
}

TAVREX_TEST_GUILESS_MAIN(tst_VisitorGateDecision)
#include "tst_visitorgatedecision.moc"
