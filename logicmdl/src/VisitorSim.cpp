/*
 * Turns pictures into repeatable 2048-byte features and answers guest filing and face comparison
 * from maps held in memory. extract uses none of the object's state; build files or removes a
 * guest with the feature a command carries, or scores that feature against the filed guests. A
 * picture must reach rememberPicture before its guest is filed, because build looks for it only at
 * that moment. registerCapture lets a different feature name a guest. One mutex guards the maps,
 * the queue and the exact score.
 */
#include "VisitorSim.h"

#include "AttachmentRules.h"
#include "KavoText.h"
#include "LogicMdlCode.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {

// Rows of tightly read pixels, whatever the stride of their source.
QByteArray digestRows(const uchar *pixels, int width, int height, int stride)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int rowBytes = width * 3;
    // Only the pixel bytes of a row are hashed; row padding would make equal pictures differ.
    for (int y = 0; y < height; ++y)
        hash.addData(reinterpret_cast<const char *>(pixels) + qsizetype(y) * stride, rowBytes);
    QByteArray seed = hash.result();
    QByteArray out;
    out.reserve(VisitorSim::kFeatureBytes);
    // Each round hashes the previous digest, so 64 rounds of 32 bytes fill the 2048.
    while (out.size() < VisitorSim::kFeatureBytes) {
        out += seed;
        seed = QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
    }
    out.truncate(VisitorSim::kFeatureBytes);
    return out;
}

int similarity(const QByteArray &a, const QByteArray &b, int exactScore)
{
    if (a == b)
        return exactScore;
    // Counts equal bytes at equal positions: 20 of 2048 give 0, 21 give 1, so unrelated digests
    // normally score 0.
    int same = 0;
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        same += a.at(i) == b.at(i);
    return same * 100 / VisitorSim::kFeatureBytes;
}

} // namespace

bool VisitorSim::handles(int code)
{
    return code == LM_GUEST_ADD || code == LM_VISITOR_LEAVE;
}

int VisitorSim::extract(const char *pathUtf8, const unsigned char *rgb24, int width, int height,
                        int byteCount, void *feature)
{
    if (!feature)
        return -2;
    QByteArray digest;
    if (rgb24) {
        // The stride is byteCount / height and may exceed the pixels: 128 bytes for 10 x 4 give 32
        // per row, of which 30 count.
        if (width <= 0 || height <= 0 || byteCount <= 0 || byteCount / height < width * 3)
            return 0;
        digest = digestRows(rgb24, width, height, byteCount / height);
    } else if (pathUtf8) {
        QImage image(QString::fromUtf8(pathUtf8));
        if (image.isNull())
            return 0;
        // Brings a file to the byte layout of rgb24, so both sources give the same digest.
        image = image.convertToFormat(QImage::Format_RGB888);
        digest = digestRows(image.constBits(), image.width(), image.height(), image.bytesPerLine());
    } else {
        return 0;
    }
    std::memcpy(feature, digest.constData(), size_t(kFeatureBytes));
    return 1;
}

bool VisitorSim::build(Kavo_Proto_t &c, const int *forced, Kavo_Proto_t *out)
{
    QByteArray feature;
    // The feature is copied out before its block is freed, and the pointer is cleared so that the
    // command no longer refers to it.
    if (AttachmentRules::isBlock(c.pBuffer)) {
        feature = QByteArray(static_cast<const char *>(c.pBuffer), kFeatureBytes);
        FreeKavoBlock(c.pBuffer);
    }
    c.pBuffer = nullptr;

    if (c.nCode == LM_GUEST_ADD) {
        // A forced error leaves the guests untouched, as a refused command would.
        if (forced && *forced != 0)
            return false;
        QMutexLocker lock(&m_mutex);
        if (c.nArg2 == 1 && !feature.isEmpty()) {
            m_guests.insert(c.nArg1, feature);
            m_guestPictures.remove(c.nArg1);
            // Runs oldest to newest without stopping, so the latest picture with this feature
            // wins.
            for (const auto &recent : qAsConst(m_recentPictures)) {
                if (recent.first == feature)
                    m_guestPictures.insert(c.nArg1, recent.second);
            }
        } else if (c.nArg2 == 0) {
            m_guests.remove(c.nArg1);
            m_guestPictures.remove(c.nArg1);
        }
        return false;
    }

    Kavo_Proto_t &r = *out;
    ClearKavoProto(r);
    r.nCode = c.nCode;
    r.nArg0 = c.nArg0;
    r.nArg1 = forced ? *forced : 0;
    r.nArg4 = c.nArg1;   // the capturing device
    KavoText::write(r.szText1, QByteArray::number(c.nArg1));

    struct Candidate { int id; int score; };
    QVector<Candidate> found;
    if (r.nArg1 == 0 && !feature.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        // An unregistered feature yields score 0, which can never raise a guest's score below.
        const Capture capture = m_captures.value(feature);
        for (auto it = m_guests.cbegin(); it != m_guests.cend(); ++it) {
            int score = similarity(feature, it.value(), m_exactScore);
            if (capture.personId == it.key() && capture.score > score)
                score = capture.score;
            if (score > 0)
                found.append({it.key(), score});
        }
    }
    // Guests come in ascending id order and the sort is stable, so equal scores stay ordered by
    // id.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    if (found.size() > kMaxCandidates)
        found.resize(kMaxCandidates);

    r.nArg2 = found.size();
    r.nArg3 = feature.isEmpty() ? 0 : int(kFeatureUnits);
    // Candidates come first, the feature after them: two candidates take 32 bytes, so the feature
    // starts at 32 of 2080.
    const size_t bytes = size_t(found.size()) * kCandidateSize + size_t(feature.size());
    if (bytes > 0) {
        char *block = static_cast<char *>(AllocKavoBlock(bytes));
        if (!block) {
            // The reply still goes out, with both counts zero so that they promise no data.
            r.nArg2 = r.nArg3 = 0;
            return true;
        }
        for (int i = 0; i < found.size(); ++i) {
            KavoText::writeInt(block, size_t(i) * kCandidateSize, found.at(i).id);
            KavoText::writeInt(block, size_t(i) * kCandidateSize + 4, found.at(i).score);
        }
        if (!feature.isEmpty())
            std::memcpy(block + size_t(found.size()) * kCandidateSize, feature.constData(), size_t(feature.size()));
        r.pBuffer = block;
    }
    return true;
}

QMap<int, QByteArray> VisitorSim::guests() const
{
    QMutexLocker lock(&m_mutex);
    return m_guests;
}

void VisitorSim::rememberPicture(const QByteArray &feature, const QImage &picture)
{
    if (feature.size() != kFeatureBytes || picture.isNull())
        return;
    // Scaled before locking, to keep the slow work outside the mutex; 1920 x 1080 becomes 240 x
    // 135.
    const QImage small = picture.width() > kPictureSide || picture.height() > kPictureSide
                             ? picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture;
    QMutexLocker lock(&m_mutex);
    m_recentPictures.append({feature, small.convertToFormat(QImage::Format_RGB32)});
    while (m_recentPictures.size() > kRecentPictures)
        m_recentPictures.removeFirst();
}

QImage VisitorSim::guestPicture(int personId) const
{
    QMutexLocker lock(&m_mutex);
    return m_guestPictures.value(personId);
}

void VisitorSim::registerCapture(const QByteArray &feature, int personId, int score)
{
    QMutexLocker lock(&m_mutex);
    // A feature is queued once, keeping queue and hash in step; registering it again updates the
    // capture but not its age.
    if (!m_captures.contains(feature))
        m_captureOrder.enqueue(feature);
    m_captures.insert(feature, Capture{personId, qBound(1, score, 100)});
    while (m_captureOrder.size() > kCaptures)
        m_captures.remove(m_captureOrder.dequeue());
}

void VisitorSim::setExactScore(int score)
{
    QMutexLocker lock(&m_mutex);
    // At least 1, since build drops candidates that score 0.
    m_exactScore = qBound(1, score, 100);
}
