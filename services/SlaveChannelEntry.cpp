/*
 * Turns a device record and a 1-based way number into one fixed-size channel entry for the
 * sub-station block.
 */
#include "SlaveChannelEntry.h"

#include "CoreText.h"
#include "DeviceDBInfo.h"

#include <QTextCodec>

#include <cstring>

namespace {

template <int N>
void writeUtf8(char (&field)[N], const QString &text)
{
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    std::memset(field, 0, N);
    // Cutting at N - 1 bytes leaves at least the last byte of the zeroed field as terminator.
    const QByteArray bytes = encodeCut(text, utf8, N - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

void SlaveChannelEntry::fill(const DeviceDBInfo *device, int wayNum)
{
    *this = SlaveChannelEntry();
    if (device) {
        writeFieldText(address, device->ip);
        port = device->port;
        writeUtf8(user, device->user);
        writeUtf8(password, device->passwd);
    }
    channel = wayNum - 1;
    flag1 = 1;
    flag3 = 1;
}
