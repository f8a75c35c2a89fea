#pragma once

// A long suite run as several programs side by side: with TAVREX_TEST_PART
// set to "k/n" the program runs every n-th of its test functions, starting
// with the k-th, so a function added later lands in one of the parts by
// itself. Without the variable, or with test functions named on the command
// line, it runs as QTEST_MAIN would.

#include <QApplication>
#include <QMetaMethod>
#include <QStringList>
#include <QtTest>

namespace TestParts {

// The test functions of the object, in declaration order.
inline QStringList testFunctions(const QObject *test)
{
    static const QStringList special = {QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                        QStringLiteral("init"), QStringLiteral("cleanup")};
    const QMetaObject *meta = test->metaObject();
    QStringList names;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || special.contains(name) || name.endsWith(QLatin1String("_data")))
            continue;
        names << name;
    }
    return names;
}

inline int exec(QObject *test, int argc, char **argv)
{
    const QStringList part = qEnvironmentVariable("TAVREX_TEST_PART").split(QLatin1Char('/'));
    const int k = part.value(0).toInt();
    const int n = part.value(1).toInt();
    if (argc > 1 || n < 1 || k < 1 || k > n)
        return QTest::qExec(test, argc, argv);
    QStringList args = {QString::fromLocal8Bit(argv[0])};
    const QStringList functions = testFunctions(test);
    for (int i = k - 1; i < functions.size(); i += n)
        args << functions.at(i);
    return QTest::qExec(test, args);
}

} // namespace TestParts

#define TAVREX_TEST_MAIN_IN_PARTS(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                                 \
    {                                                                                                                \
        QApplication app(argc, argv);                                                                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return TestParts::exec(&tc, argc, argv);                                                                     \
    }
