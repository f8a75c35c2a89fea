#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

// One device found by the network search: a copy of the logic module's
// 620-byte record with the fields the pages read from it.
struct SearchDeviceInfo
{
    static constexpr int kRecordSize = 620;

    QByteArray raw;              // the record as received
    int manufacturer = 0;        // offset 0
    QString ip;                  // offset 4, 128 bytes, local 8-bit
    int port = 0;                // offset 132
    QString model;               // offset 520, 32 bytes
    int reverseRegistration = 0; // offset 552: 1 when the device registered itself
    QString serial;              // offset 556, 64 bytes, local 8-bit

    // The records of a block of byteCount bytes that claims count records.
    // Only whole records inside the block are read, each text only inside its
    // field; a record with a port outside 1..65535 or an address that is not
    // one is skipped.
    static QList<SearchDeviceInfo> decodeBlock(const void *block, qint64 byteCount, int count);
    // One record of exactly kRecordSize bytes; false when it is skipped.
    static bool decode(const QByteArray &record, SearchDeviceInfo *out);

    // 2 decoder ("NVD" in the model, any case), 3 face-match box ("FACE"), else 1.
    int deviceKind() const;
    // The adding mode the device will get: 3 reverse login, else 1 common.
    int addingMode() const { return reverseRegistration == 1 ? 3 : 1; }

    // Dotted addresses compared part by part as numbers from the left; equal
    // when every part both have is equal.
    static bool addressLess(const QString &a, const QString &b);
    // The same over addresses split once: the parts as numbers.
    static QVector<int> addressParts(const QString &address);
    static bool addressPartsLess(const QVector<int> &a, const QVector<int> &b);
};
