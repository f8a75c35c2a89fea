/*
 * Runs a table of texts through logEscaped() and logQuoted() and compares both results with the
 * exact strings expected. A row holds the raw text and its two written forms, so one test body
 * covers both functions. In these rows the quoted form adds the surrounding quotes and escapes a
 * double quote inside the text.
 */
#include "LogText.h"
#include "TestMain.h"

#include <QtTest>

// Outside text in a log line: nothing in it may end the line, hide what
// follows or pass for the line's own quotes.
class tst_LogText : public QObject
{
    Q_OBJECT

private slots:
    void escapesWhatCouldForgeALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain path") << "/store/alarmpic/3/cam 1.jpg" << "/store/alarmpic/3/cam 1.jpg"
                                    << "\"/store/alarmpic/3/cam 1.jpg\"";
        QTest::newRow("newline") << "cam.jpg\n2026-01-05 forged line" << "cam.jpg\\n2026-01-05 forged line"
                                 << "\"cam.jpg\\n2026-01-05 forged line\"";
        QTest::newRow("carriage return and tab") << "a\rb\tc" << "a\\rb\\tc" << "\"a\\rb\\tc\"";
        // The text ends in a backslash and the letter n, not in a newline. Doubling the backslash
        // keeps it apart from an escaped newline, and the inner quote needs escaping only where
        // quotes enclose the text.
        QTest::newRow("quote and backslash") << "a\"b\\n" << "a\"b\\\\n" << "\"a\\\"b\\\\n\"";
        QTest::newRow("escape sequence") << "a\x1b[2Jb" << "a\\u{1b}[2Jb" << "\"a\\u{1b}[2Jb\"";
        QTest::newRow("next line") << QString::fromUtf16(u"a\u0085b") << "a\\u{85}b" << "\"a\\u{85}b\"";
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b\u2029c") << "a\\u{2028}b\\u{2029}c"
                                        << "\"a\\u{2028}b\\u{2029}c\"";
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"a\u202Egpj.exe") << "a\\u{202e}gpj.exe"
                                                << "\"a\\u{202e}gpj.exe\"";
        // Half a surrogate pair is no character of its own, so its number is written; the full
        // pair in the emoji below stays.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << "\\u{d800}x" << "\"\\u{d800}x\"";
        const QString chinese = QString::fromUtf16(u"图片\U0001F600");
        QTest::newRow("Chinese and an emoji stay") << chinese << chinese << "\"" + chinese + "\"";
        QTest::newRow("empty") << "" << "" << "\"\"";
    }
    void escapesWhatCouldForgeALine()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, quoted);
        QCOMPARE(logEscaped(text), escaped);
        QCOMPARE(logQuoted(text), quoted);
    }
};

TAVREX_TEST_APPLESS_MAIN(tst_LogText)
#include "tst_logtext.moc"
