#pragma once

#include <QString>

// The names under which gate persons travel as files: "name_ic_index", from
// which the batch import rebuilds each person. Names and IC numbers come from
// the terminals, so in a file name every byte outside [A-Za-z0-9-] is written
// as %XX (the key's own "_" and the suffix's "." included) and read back on
// import; a folder made by hand with plain names still reads as it stands.
namespace GatePersonKey {

struct Parts
{
    QString name;
    QString icNumber;
    int index = 0;
};

// "%s_%s_%d" with the name and IC number made safe for a file name.
QString make(const QString &name, const QString &icNumber, int index);
// The first three "_" sections of a file or folder name: a missing section
// is empty and an index that is not a number is 0.
Parts parse(const QString &key);

// One section: never empty of meaning, never a separator, at most
// kMaxSection characters (a longer one is cut and marked with "~" and a
// digest of the whole, so that it stays distinct).
QString encodeSection(const QString &text);
QString decodeSection(const QString &section);

constexpr int kMaxSection = 100;

} // namespace GatePersonKey
