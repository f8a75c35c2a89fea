#pragma once

#include <QByteArray>
#include <QString>

// Pictures uploaded to a face-match box as registered faces. A picture is
// read on a picture worker before it goes (OutsidePictureLoader, with
// setJpegWithin(kMaxBytes)): a whole JPEG within the limit goes as it is,
// any other photo as a JPEG of it kept at the face size.
namespace FacePictureFile {

// Upper bound of a face picture the box takes.
constexpr qint64 kMaxBytes = 1024 * 1024;
// The output buffer of the upload call, as the module requires.
constexpr int kFaceIdOutSize = 5000;

// Uploads the bytes as a face of the person; the face id the box gave goes
// to faceId. The module's result (negative on failure).
int upload(int devId, const QString &personId, const QByteArray &bytes, QString *faceId);

} // namespace FacePictureFile
