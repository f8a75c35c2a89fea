/*
 * Settles the verdict once, in the constructor, and keeps the person found, from whom visit()
 * later fills a record. m_person is set just for Pass and Refused, so a null one also means that
 * there is no guest.
 */
#include "VisitorGateDecision.h"

#include "PersonDBInfo.h"
#include "StoreText.h"

#include <cstring>

VisitorGateDecision::VisitorGateDecision(const int *ids, const int *scores, int count, const PersonLookup &lookup)
{
    if (count < 1 || !ids || !scores)
        return;
    int best = 0;
    // The strict comparison keeps the earlier of equals: scores 70, 90, 90 choose index 1.
    for (int i = 1; i < count; ++i)
        if (scores[i] > scores[best])
            best = i;
    m_score = scores[best];

    auto person = std::make_unique<PersonDBInfo>();
    const bool found = lookup && lookup(ids[best], *person);
    // A score of 80 is still NotFound and 81 is enough; m_score is kept in both cases.
    if (!found || m_score <= kMatchScore) {
        m_verdict = Verdict::NotFound;
        return;
    }
    m_verdict = person->org == kBlackListOrg ? Verdict::Refused : Verdict::Pass;
    m_person = std::move(person);
}

// Defined here because the unique_ptr needs the complete PersonDBInfo to delete it.
VisitorGateDecision::~VisitorGateDecision() = default;

const PersonDBInfo *VisitorGateDecision::person() const
{
    return m_person.get();
}

VisitDBInfo VisitorGateDecision::visit(const QString &time) const
{
    VisitDBInfo visit;
    if (!m_person)
        return visit;
    const PersonDBInfo &person = *m_person;
    visit.personId = person.personId;
    std::memcpy(visit.name, person.name, sizeof visit.name);
    visit.name[sizeof visit.name - 1] = 0;
    visit.sex = person.sex;
    visit.type = person.type;
    std::memcpy(visit.certificate, person.certificate, sizeof visit.certificate);
    std::memcpy(visit.company, person.company, sizeof visit.company);
    std::memcpy(visit.picturePath, person.picturePath, sizeof visit.picturePath);
    // A black-listed guest is turned away, so the visit is a refused one.
    visit.passReason = m_verdict == Verdict::Refused ? 4 : 1;
    setStoreText(visit.visitTime, time);
    return visit;
}
