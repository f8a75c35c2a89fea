/*
 * Hands one encoded task to a separate process over its standard input, then polls until that
 * process has ended, turning its output lines into heard() calls or a refusal text. The lines only
 * feed the progress and the error message; success rests on the exit code alone. The program's
 * name is static state without a lock, so it must be set before a run reads it on another thread.
 */
#include "ConfigRebuildProgram.h"

#include "BoundedProcess.h"

namespace {

const char kProgram[] = "storerebuild";
QString s_program = QLatin1String(kProgram);

// How often the program is looked at: a stop ends it within this.
constexpr int kPollMs = 50;
// What the program may write: a few lines of progress and one refusal.
constexpr qint64 kOutputBytes = 64 * 1024;
constexpr qint64 kLineBytes = 512;

bool stopWith(QString *error, const QString &text)
{
    *error = text;
    return false;
}

} // namespace

QString ConfigRebuildProgram::programName()
{
    return s_program;
}

void ConfigRebuildProgram::setProgramName(const QString &name)
{
    s_program = name.isEmpty() ? QLatin1String(kProgram) : name;
}

bool ConfigRebuildProgram::run(const ConfigRebuildTask &task, const Stopped &stopped, const Heard &heard,
                               QString *error)
{
    BoundedProcess program(task.memory);
    // Its warnings and a sanitizer's reports go where the client's go.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.inheritDescriptor(task.folder);
    if (!program.startBeside(programName(), {}))
        return stopWith(error, QStringLiteral("the rebuild program cannot be started: %1").arg(program.errorString()));
    program.write(task.encode());
    program.closeWriteChannel();
    qint64 said = 0;
    int shown = -1;
    QString refusal;
    const auto listen = [&] {
        while (program.canReadLine()) {
            // One byte more than kLineBytes leaves room for the line end: a line of 512 bytes
            // passes, a longer one comes back without its '\n' and ends the run.
            const QByteArray line = program.readLine(kLineBytes + 1);
            said += line.size();
            if (!line.endsWith('\n') || said > kOutputBytes)
                return false;
            ConfigRebuildTask::Line read;
            if (!ConfigRebuildTask::readLine(line.chopped(1), &read))
                continue;
            if (read.kind == ConfigRebuildTask::Line::Refusal) {
                refusal = read.refusal;
                continue;
            }
            if (read.kind == ConfigRebuildTask::Line::Progress) {
                if (read.percent <= shown)
                    continue;
                shown = read.percent;
            }
            if (heard)
                heard(read);
        }
        // What is left has no line end yet; it may wait for the rest only while it is no longer
        // than a line may be.
        return program.bytesAvailable() <= kLineBytes;
    };
    while (program.state() != QProcess::NotRunning) {
        // error stays unset here, so the caller has to supply the text for a stop.
        if (stopped()) {
            program.end();
            return false;
        }
        // Once the program closes its output the first wait can return at once; the second keeps
        // the loop from spinning.
        if (!program.waitForReadyRead(kPollMs) && program.state() != QProcess::NotRunning)
            program.waitForFinished(kPollMs);
        if (!listen()) {
            program.end();
            return stopWith(error, QStringLiteral("the rebuild program says more than it should"));
        }
    }
    // Lines written just before the exit, such as a refusal, may still be unread when the loop
    // ends.
    if (!listen())
        return stopWith(error, QStringLiteral("the rebuild program says more than it should"));
    if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        return true;
    if (!refusal.isEmpty())
        return stopWith(error, refusal);
    return stopWith(error, program.exitStatus() == QProcess::NormalExit
                           ? QStringLiteral("the rebuild program failed with %1").arg(program.exitCode())
                           : QStringLiteral("the rebuild program ended abnormally"));
}
