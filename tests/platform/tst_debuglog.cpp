/*
 * Checks the debug log at three levels: the switch in the configuration file, the formatting of a
 * single message, and the file written when messages go through Qt's logging calls. Qt's message
 * handler is shared by the whole process, so the tests that replace it keep the previous one and
 * put it back before they inspect the file. A scope guard does the same when a check fails and the
 * test returns early.
 */
#include "DebugLog.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <thread>
#include <vector>

class TestDebugLog : public QObject
{
    Q_OBJECT

private:
    // Leaves crlfOnly untouched when the file cannot be opened. Callers set it to false first, so
    // a missing log fails their check of the flag.
    static QList<QByteArray> writtenLines(const QString &path, bool *crlfOnly)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Equal counts mean that no line feed stands without a carriage return: "a\r\nb\n" has two
        // line feeds but one pair, and fails. An empty file fails on the ending.
        const QByteArray content = file.readAll();
        *crlfOnly = content.endsWith("\r\n") && content.count('\n') == content.count("\r\n");
        // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty rest. The rest is dropped and the
        // carriage return cut from the others.
        QList<QByteArray> lines = content.split('\n');
        lines.removeLast();
        for (QByteArray &line : lines)
            line.chop(1);
        return lines;
    }

private slots:
    // With the switch off nothing is ever written and Qt's own output stays.
    void installedOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("installed");
        QTest::newRow("logging=1") << "logging=1" << true;
        QTest::newRow("logging=0") << "logging=0" << false;
        QTest::newRow("missing") << "" << false;
        // The value has to be 1; another non-zero number does not switch the log on.
        QTest::newRow("logging=2") << "logging=2" << false;
    }
    void installedOnlyWhenSwitchedOn()
    {
        QFETCH(QString, line);
        QFETCH(bool, installed);
        TempWorkDir work;
        QFile config(work.filePath(QStringLiteral("config.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[system]\n" + line.toUtf8() + "\n");
        config.close();

        // Installing a handler returns the one before it, so the current handler is read by
        // swapping it out and straight back in.
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(previous);
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        QCOMPARE(DebugLog::installWhenEnabled(config.fileName()), installed);
        // Carries the word the log selects by; without it the file would be missing even with the
        // switch on.
        qDebug("TvWall probe");
        qInstallMessageHandler(previous);
        QCOMPARE(QFile::exists(work.filePath(DebugLog::fileName())), installed);
    }

    void formatLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");

        const QString time = QStringLiteral(" (2024-01-31 23:59:05)");
        QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("wall.cpp") << 12 << "TvWall open"
                               << "Debug: File:(wall.cpp) Line:(12) TvWall open" + time;
        QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("a.cpp") << 3 << "x TvWall"
                                  << "Critical: File:(a.cpp) Line:(3) x TvWall" + time;
        // A null file name reaches the formatter as a null pointer and must come out as empty
        // brackets.
        QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray() << 0 << "TvWall gone"
                               << "Fatal: File:() Line:(0) TvWall gone" + time;
        // Filling a template with chained arg() calls would replace these markers inside the
        // message, so the text must go in untouched.
        QTest::newRow("placeholders in the text stay")
            << int(QtDebugMsg) << QByteArray("b.cpp") << 7 << "TvWall %1 %4 %2"
            << "Debug: File:(b.cpp) Line:(7) TvWall %1 %4 %2" + time;
        // An empty expected string stands for a message that is left out. Warnings and infos are
        // dropped even when they contain the word.
        QTest::newRow("warning is not written") << int(QtWarningMsg) << QByteArray("a.cpp") << 1
                                                << "TvWall" << QString();
        QTest::newRow("info is not written") << int(QtInfoMsg) << QByteArray("a.cpp") << 1
                                             << "TvWall" << QString();
        QTest::newRow("without the word") << int(QtDebugMsg) << QByteArray("a.cpp") << 1
                                          << "decoder open" << QString();
        QTest::newRow("word is case-sensitive") << int(QtCriticalMsg) << QByteArray("a.cpp") << 1
                                                << "tvwall open" << QString();
    }
    void formatLine()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // The context stores bare pointers, so the byte array holding the file name has to outlive
        // the call.
        const QMessageLogContext context(file.isNull() ? nullptr : file.constData(), line, "f", "default");
        // The time is passed in, which lets the expected text be fixed.
        const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 5));
        QCOMPARE(DebugLog::formatLine(QtMsgType(type), context, message, when), expected);
    }

    void writesSelectedLinesWithCrLf()
    {
        // Comes before install(), which is given no path although the log is expected in this
        // folder. Locals are destroyed in reverse order, so the guard puts the old handler back
        // before the folder object goes.
        TempWorkDir work;
        const QtMessageHandler previous = DebugLog::install();
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        // Of the five messages two are kept: the first debug one and the critical one. The others
        // lack the word or have a type that is not written.
        qDebug("TvWall first");
        qWarning("TvWall warned");
        qDebug("no word here");
        qInfo("TvWall info");
        // The marker arrives as part of the finished text and must reach the file unchanged.
        qCritical("TvWall %s", "second %1");
        qInstallMessageHandler(previous);

        bool crlfOnly = false;
        const QList<QByteArray> lines = writtenLines(work.filePath(DebugLog::fileName()), &crlfOnly);
        QVERIFY(crlfOnly);
        QCOMPARE(lines.size(), 2);
        // Group 1 is the type and group 2 the message. The file part may be empty, because Qt can
        // be built to leave the source position out of the context.
        const QRegularExpression shape(QStringLiteral(
            "^(Debug|Critical): File:\\(.*\\) Line:\\(\\d+\\) (.*) \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)$"));
        const QRegularExpressionMatch first = shape.match(QString::fromUtf8(lines.at(0)));
        QVERIFY2(first.hasMatch(), lines.at(0).constData());
        QCOMPARE(first.captured(1), QStringLiteral("Debug"));
        QCOMPARE(first.captured(2), QStringLiteral("TvWall first"));
        const QRegularExpressionMatch second = shape.match(QString::fromUtf8(lines.at(1)));
        QVERIFY2(second.hasMatch(), lines.at(1).constData());
        QCOMPARE(second.captured(1), QStringLiteral("Critical"));
        QCOMPARE(second.captured(2), QStringLiteral("TvWall second %1"));
    }

    // Messages come from the logic module's threads too: lines stay whole.
    void concurrentMessagesStayWhole()
    {
        TempWorkDir work;
        const QtMessageHandler previous = DebugLog::install();
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        constexpr int threads = 4;
        constexpr int perThread = 100;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The thread number is captured by value, as the loop variable changes while the
            // worker runs.
            workers.emplace_back([t] {
                for (int i = 0; i < perThread; ++i)
                    qDebug("TvWall thread %d message %d with some padding text", t, i);
            });
        }
        // The workers must finish before the handler is taken out, or their late messages would go
        // to the previous handler and the count would fall short of 4 * 100 = 400.
        for (std::thread &worker : workers)
            worker.join();
        qInstallMessageHandler(previous);

        bool crlfOnly = false;
        const QList<QByteArray> lines = writtenLines(work.filePath(DebugLog::fileName()), &crlfOnly);
        QVERIFY(crlfOnly);
        QCOMPARE(lines.size(), threads * perThread);
        // The pattern is anchored at both ends, so two messages mixed into one line fail. The
        // nineteen characters are the length of "2024-01-31 23:59:05". The order of the lines is
        // not checked, since the threads run freely.
        const QRegularExpression shape(QStringLiteral(
            "^Debug: File:\\(.*\\) Line:\\(\\d+\\) TvWall thread \\d message \\d+ with some padding text \\(.{19}\\)$"));
        for (const QByteArray &line : lines)
            QVERIFY2(shape.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here,
// after the class.
TAVREX_TEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
