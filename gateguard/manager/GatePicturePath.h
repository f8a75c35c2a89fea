#pragma once

#include <QString>

// Where the pictures of the face terminals go, below one picture root. Every
// piece of a path that a terminal or a device record supplies (address, person
// id, face id) becomes one safe file-name component, and the folder it lands
// in must still lie under the root once links are resolved; a file that is a
// link is never written through.
class GatePicturePath
{
public:
    explicit GatePicturePath(const QString &root);

    QString root() const { return m_root; }

    // root/GateFaceAlarm/ip_port/personid_milliseconds.jpg, with its folder
    // made; empty when it would lie outside the root or cannot be made.
    QString alarmPicture(const QString &ip, int port, const QByteArray &personId, quint64 timeMs) const;
    // root/GateFacelib/ip_port/faceid.jpg, the same way.
    QString facePicture(const QString &ip, int port, const QString &faceId) const;

    // [A-Za-z0-9._-] stay, every other byte of the UTF-8 text becomes %XX; an
    // empty text becomes "%", "." and ".." are encoded, and a result longer
    // than a file name may be is cut and marked with a digest of the whole.
    static QString component(const QString &text);
    static QString component(const QByteArray &utf8);

private:
    QString place(const QString &kind, const QString &folder, const QString &file) const;

    QString m_root;
};
