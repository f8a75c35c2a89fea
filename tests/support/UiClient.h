#pragma once

#include "TempWorkDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSharedMemory>
#include <QtTest>

// The real client (tavrex_uitest) in a test's working folder on an X
// display, driven through a step file; what it prints on its error output is
// kept for the test to read.
class UiClient
{
public:
    UiClient(TempWorkDir &dir, const QString &stepFile)
        : m_dir(dir)
        , m_steps(dir.filePath(stepFile))
    {
    }
    ~UiClient()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        // The client's single-instance segment outlives it until a start on
        // the same key; this key is never used again.
        QSharedMemory leftOver(m_key);
        if (!m_key.isEmpty() && leftOver.attach())
            leftOver.detach();
    }
    UiClient(const UiClient &) = delete;
    UiClient &operator=(const UiClient &) = delete;

    // The steps of a first start up to the main window: the administrator
    // "admin" and the login with it.
    static QByteArray firstRunSteps()
    {
        return "wait FirstRun\n"
               "type nameEdit admin\n"
               "type passwordEdit Adm1n-e2e\n"
               "type confirmEdit Adm1n-e2e\n"
               "click confirmButton\n"
               "wait LoginWindow\n"
               "type userNameEdit admin\n"
               "type passwordEdit Adm1n-e2e\n"
               "click loginButton\n"
               "wait MainWindow\n";
    }

    // A variable of the client's environment, for the next launch.
    void setEnvironment(const QString &name, const QString &value) { m_env.insert(name, value); }

    // Starts the client on the steps written so far. Empty, or what went
    // wrong. instance names its single-instance segment.
    QString launch(const QString &instance)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(m_env);
        // The test itself runs offscreen; the client needs real windows.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TAVREX_UI_SCRIPT"), m_steps);
        // A single-instance segment of its own: a client running elsewhere on
        // the machine must not refuse the start.
        m_key = QStringLiteral("%1-%2").arg(instance).arg(QCoreApplication::applicationPid());
        env.insert(QStringLiteral("TAVREX_INSTANCE_KEY"), m_key);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_dir.path());
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_err += m_process.readAllStandardError(); });
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrex_uitest"), QStringList());
        return m_process.waitForStarted() ? QString() : m_process.errorString();
    }

    // Appends steps for the client to take.
    bool steps(const QByteArray &lines)
    {
        QFile file(m_steps);
        return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(lines) == lines.size();
    }

    // Waits for the client's end. Empty when it ended cleanly.
    QString waitForEnd()
    {
        if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, 60000))
            return QStringLiteral("the client does not end: ") + QString::fromUtf8(m_err);
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0
            || m_err.contains("Sanitizer"))
            return QStringLiteral("the client ended badly: ") + QString::fromUtf8(m_err);
        return QString();
    }

    const QByteArray &err() const { return m_err; }
    QProcess &process() { return m_process; }

protected:
    TempWorkDir &m_dir;

private:
    QString m_steps;
    QProcessEnvironment m_env;
    QString m_key;
    QProcess m_process;
    QByteArray m_err;
};
