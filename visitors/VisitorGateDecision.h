#pragma once

#include "VisitDBInfo.h"

#include <QString>

#include <functional>
#include <memory>

struct PersonDBInfo;

// What the access registration makes of the answer to a face comparison: the
// best candidate (the first of a tie) is the guest when the guest store knows
// him and his score is above kMatchScore. A black-listed guest is refused,
// any other is let through the gate; either leaves a visit. Shows nothing and
// sends nothing: the page does both by the verdict.
class VisitorGateDecision
{
public:
    static constexpr int kMatchScore = 80;
    // The organisation of the black list.
    static constexpr int kBlackListOrg = -1;

    enum class Verdict { NoCandidate, NotFound, Pass, Refused };
    using PersonLookup = std::function<bool(int personId, PersonDBInfo &person)>;

    // count candidates of ids and scores; none when either array is null.
    VisitorGateDecision(const int *ids, const int *scores, int count, const PersonLookup &lookup);
    ~VisitorGateDecision();

    Verdict verdict() const { return m_verdict; }
    // The best candidate's score; 0 without a candidate.
    int score() const { return m_score; }
    // The guest: for Pass and Refused, else null.
    const PersonDBInfo *person() const;
    // The visit the guest leaves at time: let through or refused.
    VisitDBInfo visit(const QString &time) const;
    // A pass opens the configured gate; 0 or less is none.
    bool opensGate(int gateDevice) const { return m_verdict == Verdict::Pass && gateDevice > 0; }

private:
    Verdict m_verdict = Verdict::NoCandidate;
    int m_score = 0;
    std::unique_ptr<PersonDBInfo> m_person;
};
