#pragma once

#include "Kavo_Proto_t.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QQueue>

// The guests of the visitor system as the module keeps them: each guest's face
// feature, added and removed with 903, and the face comparison of 905 answered
// from them. Features are digests of a picture's decoded pixels, so the same
// picture gives the same feature whether it comes as a file or as pixels.
// A guest filed from a picture whose feature was extracted here keeps that
// picture, so a face-match box can capture the guest; such a capture is
// recognised as the guest's with a high score. Thread-safe.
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
    // The picture a feature was just extracted from, for the guest that may
    // be filed with it next (the last kRecentPictures are kept, small).
    void rememberPicture(const QByteArray &feature, const QImage &picture);
    // The guest's picture; null when the guest was filed without one seen here.
    QImage guestPicture(int personId) const;
    // A capture of a filed guest: a comparison of its feature names the
    // guest with that score (the last kCaptures are kept).
    void registerCapture(const QByteArray &feature, int personId, int score);

    static constexpr int kRecentPictures = 16;
    static constexpr int kCaptures = 256;
    static constexpr int kPictureSide = 240;
    // The score a guest whose feature equals the compared one gets (1-100).
    void setExactScore(int score);

private:
    mutable QMutex m_mutex;
    struct Capture
    {
        int personId = 0;
        int score = 0;
    };
    QMap<int, QByteArray> m_guests;
    QHash<int, QImage> m_guestPictures;
    QList<QPair<QByteArray, QImage>> m_recentPictures;   // oldest first
    QHash<QByteArray, Capture> m_captures;
    QQueue<QByteArray> m_captureOrder;                  // oldest first
    int m_exactScore = 100;
};
