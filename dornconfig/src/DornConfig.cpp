/*
 * Converts Init's 8-bit arguments to QString, hands them to the recorder and, when they are valid
 * and the dialog switch is on, runs a modal dialog that lives on the stack until it is closed.
 */
#include "DornConfig.h"

#include "DornConfigDialog.h"
#include "DornConfigRecorder.h"

#include <QTextCodec>

namespace {
QString local(const char *text)
{
    return text ? QTextCodec::codecForLocale()->toUnicode(text) : QString();
}
} // namespace

DornConfig::DornConfig() = default;

DornConfig::~DornConfig() = default;

int DornConfig::Init(const char *address, int port, const char *user, const char *password,
                     QWidget *parent)
{
    DornConfigTest::Call call;
    call.address = local(address);
    call.port = port;
    call.user = local(user);
    call.passwordGiven = password && *password;
    call.hadParent = parent != nullptr;
    DornConfigRecorder &recorder = DornConfigRecorder::instance();
    recorder.record(call);
    // The call is recorded before this check, so refused calls count too; ports 0 and 65536 both
    // give -1.
    if (call.address.isEmpty() || port < 1 || port > 65535)
        return -1;
    if (!recorder.dialogShown())
        return 0;
    DornConfigDialog dialog(call.address, port, call.user, parent);
    dialog.exec();
    return 0;
}
