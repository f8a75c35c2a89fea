#pragma once

// Rows for a test that runs each write of a page once with the right of its
// feature and once without it: columns "write" (QString) and "granted"
// (bool), rows named "<write>, with the right" and "<write>, <without>".

#include <QString>
#include <QtTest>

#include <initializer_list>

inline void addRightRows(std::initializer_list<const char *> writes, const char *without = "taken away")
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("granted");
    for (const char *write : writes) {
        const QString name = QString::fromLatin1(write);
        QTest::newRow(qPrintable(name + QStringLiteral(", with the right"))) << name << true;
        QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(without))) << name << false;
    }
}
