#pragma once

// Shared by the visitor tests: the core over the stand-in module in a fresh
// working folder with its config.ini, the visitor and log stores there, and
// helpers that play the module's and the alarm hub's part.

#include "CCommon.h"
#include "CoreOpsFixture.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "PersonDBInfo.h"
#include "SqlLogDatabase.h"
#include "SqlVisitorDatabase.h"
#include "ZMessageBox.h"

#include <QBuffer>
#include <QImage>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

#include <cstring>

namespace VisitorTest {

constexpr int kCamera = 31;      // the capturing device
constexpr int kGate = 7;         // the configured gate device

inline void writeConfig(const QMap<QString, QVariant> &values)
{
    QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        config.setValue(it.key(), it.value());
    config.sync();
}

// A face picture that differs by seed.
inline QImage face(int seed, int width = 120, int height = 90)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * seed) & 0xff, (y * 3 + seed * 17) & 0xff, ((x ^ y) + seed) & 0xff));
    return image;
}

inline QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 95);
    return bytes;
}

// What the module's feature extraction gives for a picture file.
inline QByteArray featureOfFile(const QString &path)
{
    CCommon *common = CCommon::instance();
    QByteArray feature(int(common->GetFaceFeatureSize()) * 4, '\0');
    const QImage image(path);
    if (common->ExtractFaceFeature(path.toUtf8().constData(), nullptr, 0, 0, image.width(), image.height(), 0,
                                   feature.data()) != 1)
        return {};
    return feature;
}

template <size_t N>
void put(char (&field)[N], const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::memset(field, 0, N);
    std::memcpy(field, b.constData(), size_t(qMin(b.size(), int(N) - 1)));
}

// Files a guest in the visitor store and hands the face to the module, as
// the guest editor does.
inline bool fileGuest(int personId, const QString &name, int org, const QString &picture)
{
    PersonDBInfo *guest = new PersonDBInfo;
    guest->personId = personId;
    put(guest->name, name);
    guest->org = org;
    guest->type = 2;
    put(guest->company, QStringLiteral("Acme"));
    put(guest->picturePath, picture);
    const QByteArray feature = featureOfFile(picture);
    std::memcpy(guest->feature, feature.constData(), size_t(feature.size()));
    const int units = feature.size() / 4;
    const bool stored = SqlVisitorDatabase::instance()->insertPerson(*guest, units) == 0;
    delete guest;
    void *block = AllocKavoBlock(size_t(feature.size()));
    std::memcpy(block, feature.constData(), size_t(feature.size()));
    CCommon::instance()->AddGuestToDevice(personId, block);
    return stored && !feature.isEmpty();
}

// The module's 905 answer with these candidates {id, score}.
inline void answerComparison(const QList<QPair<int, int>> &candidates, int device = kCamera)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_VISITOR_LEAVE;
    rec.nArg2 = candidates.size();
    rec.nArg3 = 512;
    rec.nArg4 = device;
    QByteArray block;
    for (const auto &c : candidates) {
        const int32_t item[4] = {c.first, c.second, 0, 0};
        block.append(reinterpret_cast<const char *>(item), sizeof item);
    }
    block.append(QByteArray(512 * 4, '\x11'));
    LogicMdlTest::injectReport(rec, block);
}

// A face capture as the alarm hub hands it over: a picture file, or bytes.
inline DEVICENOTICE *capture(int alarmType, const QString &path, const QByteArray &bytes = QByteArray())
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->nKind = LM_ALARM_EVENT;
    n->nSubKind = alarmType;
    n->strDevId = QString::number(kCamera);
    n->strPicPath = path;
    if (!bytes.isEmpty()) {
        n->pPicture = new unsigned char[size_t(bytes.size())];
        std::memcpy(n->pPicture, bytes.constData(), size_t(bytes.size()));
        n->nPicLen = bytes.size();
    }
    return n;
}

// The door commands (802) sent since the log was cleared: (device, state).
inline QList<QPair<int, int>> gateCommands()
{
    QList<QPair<int, int>> out;
    for (const auto &e : LogicMdlTest::commandLog(LM_GATE_OPEN))
        out.append({QByteArray(e.record.szText1).toInt(), e.record.nArg2});
    return out;
}

struct VisitRow
{
    int personId;
    QString name;
    int passReason;
    QString visitReason;
    QString tovistorName;
};

inline QList<VisitRow> visits()
{
    QList<VisitRow> rows;
    QSqlQuery q(QSqlDatabase::database(SqlVisitorDatabase::connectionName()));
    q.exec(QStringLiteral("select personId, name, passReason, visitReason, tovistorName from vistorInfoTable order by id"));
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

inline void clearVisits()
{
    QSqlQuery q(QSqlDatabase::database(SqlVisitorDatabase::connectionName()));
    q.exec(QStringLiteral("delete from vistorInfoTable"));
}

} // namespace VisitorTest
