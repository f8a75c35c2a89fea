#pragma once

#include "FixedAlarmSource.h"
#include "Kavo_Proto_t.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QQueue>
#include <QString>

#include <chrono>
#include <functional>

class FaceBoxSim;
class QImage;
class SimInstallation;
class VisitorSim;

// The alarms the simulated installation raises, on a test's request and by
// itself at the installation's rate. The automatic ones take the logged-in
// devices in turn: an encoder raises a motion alarm, an alarm-input alarm and
// an intelligent alarm (804 with a picture whose analysis-rule figures
// GetPictureRuleInfo gives back), one after the other; a face-match box
// raises face captures. A face-match box also captures at its own rate: the
// installation's share of its captures are of persons filed in its libraries
// (a match naming the person, with the person's picture) or of guests filed
// in the visitor records, the others of strangers. Reports leave through the
// post function.
class AlarmSource
{
public:
    using Post = std::function<bool(const Kavo_Proto_t &record, const QByteArray &attachment,
                                    const QByteArray &alarmInfo)>;

    static constexpr int kMotion = 3;
    static constexpr int kAlarmInput = 5;
    static constexpr int kOffline = 22;
    static constexpr int kCrossLine = 181;
    static constexpr int kEnterArea = 183;
    static constexpr int kRuleBlockSize = 168;

    AlarmSource(SimInstallation &installation, FaceBoxSim &faces, VisitorSim &visitors,
                std::function<QString()> pictureFolder, Post post);

    // 801: alarm type, 0-based channel or alarm input, state.
    bool raiseStatus(const QString &devId, int alarmType, int channel, int state);
    // 804 of a logged-in face-match box; person < 0 is a stranger.
    bool raiseFace(const QString &devId, int channel, int alarmType, int person);
    // A capture of a logged-in face-match box, of a filed person or guest
    // with the installation's share, else of a stranger.
    bool raiseCapture(const QString &devId, int channel);
    // A capture of a guest of the visitor records: a stranger to the box's
    // libraries, whom the visitor comparison recognises.
    bool raiseGuest(const QString &devId, int channel, int personId);
    // Every logged-in face-match box captures once every intervalMs (0 or
    // less: never).
    void faceTick(int intervalMs);
    // 804 of a logged-in encoder: the object's rectangle and a picture with
    // the rule figures of the type (a line for a line crossing, an area else).
    bool raiseIntelligent(const QString &devId, int channel, int alarmType);
    // Raises the next automatic alarm once intervalMs passed since the last;
    // an interval of 0 or less raises none.
    void tick(int intervalMs);
    // The rule block stored with an alarm picture (absolute path); empty when none.
    QByteArray ruleFor(const QString &picturePath) const;

    // Two figures of 84 bytes: colour, point count and up to 8 points in
    // 1/8192 of the picture.
    static QByteArray ruleFigures(int alarmType);

private:
    bool raisePicture(const QString &devId, int channel, int alarmType, const QString &name,
                      const QString &label, const QByteArray &rule, const QByteArray &alarmInfo,
                      const QImage &face, const std::function<void(const QString &)> &written = {});
    static QByteArray faceRule();

    SimInstallation &m_installation;
    FaceBoxSim &m_faces;
    VisitorSim &m_visitors;
    std::function<QString()> m_pictureFolder;
    Post m_post;

    FixedAlarmSource m_fixed;               // report thread only
    mutable QMutex m_mutex;                 // guards the members below
    QHash<QString, QByteArray> m_rules;     // alarm picture file (fileKey) -> rule block
    QQueue<QString> m_ruleOrder;            // oldest first
    std::chrono::steady_clock::time_point m_last;
    int m_turn = 0;
    std::chrono::steady_clock::time_point m_lastCapture;
    int m_captures = 0;
    int m_pictures = 0;
};
