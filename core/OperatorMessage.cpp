/*
 * Forwards operator texts through one shared atomic pointer, set and read without a mutex.
 */
#include "OperatorMessage.h"

#include "CoreLog.h"
#include "LogText.h"

#include <QDebug>

#include <atomic>

namespace {
std::atomic<OperatorMessage::Box> s_box{nullptr};
}

void OperatorMessage::setBox(Box box)
{
    s_box.store(box);
}

int OperatorMessage::show(const QString &text, int buttons)
{
    // Loaded once, so the null check and the call use the same pointer.
    const Box box = s_box.load();
    if (!box) {
        qCWarning(lcCore).noquote() << "no message box for:" << logQuoted(text);
        return Ok;
    }
    return box(text, buttons, QString(), 0);
}
