#pragma once

#include "Kavo_Proto_t.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>

// The guests of the visitor system as the module keeps them: each guest's face
// feature, added and removed with 903, and the face comparison of 905 answered
// from them. Features are digests of a picture's decoded pixels, so the same
// picture gives the same feature whether it comes as a file or as pixels.
// Thread-safe.
class VisitorSim
{
public:
    static constexpr unsigned kFeatureUnits = 512;
    static constexpr int kFeatureBytes = int(kFeatureUnits) * 4;
    static constexpr int kCandidateSize = 16;
    static constexpr int kMaxCandidates = 16;

    static bool handles(int code);

    // The feature of a picture file (path in UTF-8) or of 24-bit RGB pixels;
    // 1 when written, another value for a picture that does not decode.
    static int extract(const char *pathUtf8, const unsigned char *rgb24, int width, int height,
                       int byteCount, void *feature);

    // Answers 903 (nothing) and 905 (the candidates, then the feature) into
    // out; true when a reply goes back. Takes the command's attachment.
    bool build(Kavo_Proto_t &command, const int *forced, Kavo_Proto_t *out);

    QMap<int, QByteArray> guests() const;
    // The score a guest whose feature equals the compared one gets (1-100).
    void setExactScore(int score);

private:
    mutable QMutex m_mutex;
    QMap<int, QByteArray> m_guests;
    int m_exactScore = 100;
};
