#pragma once

#include <QByteArray>
#include <QString>

// Pictures uploaded to a face-match box as registered faces.
namespace FacePictureFile {

// Upper bound of a face picture the pages upload.
constexpr qint64 kMaxBytes = 1024 * 1024;
// The output buffer of the upload call, as the module requires.
constexpr int kFaceIdOutSize = 5000;

// The bytes of a whole JPEG file of at most kMaxBytes declaring at most
// OutsidePicture::kMaxPixels; false otherwise.
bool readJpeg(const QString &path, QByteArray *bytes);

// The message shown when readJpeg refuses a file.
QString refusedText();

// Uploads the bytes as a face of the person; the face id the box gave goes
// to faceId. The module's result (negative on failure).
int upload(int devId, const QString &personId, const QByteArray &bytes, QString *faceId);

} // namespace FacePictureFile
