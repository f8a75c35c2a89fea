#pragma once

// The main of a QtTest program: QtTest's own where the program is built by
// itself, a registration with its folder's bundle (TestBundle) where it is
// linked into one. Either way the program makes the same application object,
// calls the test class's initMain() if it has one, and sets the same main
// source path.

#include <QtTest>

#ifdef TAVREX_TEST_BUNDLE

#include "TestBundle.h"

#define TAVREX_TEST_REGISTER(TestObject, ...)                                                                        \
    static const bool tavrexTestRegistered_##TestObject = TestBundle::add(__FILE__, [](int argc, char *argv[]) -> int { \
        __VA_ARGS__                                                                                                  \
    });

#define TAVREX_TEST_MAIN(TestObject) TAVREX_TEST_REGISTER(TestObject, QTEST_MAIN_IMPL(TestObject))

#define TAVREX_TEST_GUILESS_MAIN(TestObject)                                                                         \
    TAVREX_TEST_REGISTER(TestObject, QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();              \
                         QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true); TestObject tc;   \
                         QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

#define TAVREX_TEST_APPLESS_MAIN(TestObject)                                                                         \
    TAVREX_TEST_REGISTER(TestObject, TestObject tc; QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

#else

#define TAVREX_TEST_MAIN(TestObject) QTEST_MAIN(TestObject)
#define TAVREX_TEST_GUILESS_MAIN(TestObject) QTEST_GUILESS_MAIN(TestObject)
#define TAVREX_TEST_APPLESS_MAIN(TestObject) QTEST_APPLESS_MAIN(TestObject)

#endif
