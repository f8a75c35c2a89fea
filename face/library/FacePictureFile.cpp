#include "FacePictureFile.h"

#include "CCommon.h"
#include "OutsidePicture.h"

#include <QCoreApplication>
#include <QFile>

#include <vector>

namespace FacePictureFile {

namespace {
// The size a face is checked at: the decode reads every byte all the same.
const QSize kCheckSize(256, 256);
} // namespace

bool readJpeg(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (path.isEmpty() || file.size() > kMaxBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.read(kMaxBytes + 1);
    // The header first: a small file may declare a picture far too large to
    // decode. Then the whole file, decoded small, so that a cut one is refused.
    if (data.size() > kMaxBytes || !data.startsWith("\xFF\xD8")
        || OutsidePicture::decodeData(data, nullptr, kCheckSize) != OutsidePicture::Ok)
        return false;
    if (bytes)
        *bytes = data;
    return true;
}

QString refusedText()
{
    return QCoreApplication::translate("FacePictureFile",
                                       "The picture cannot be read or is not a JPEG picture of at most 1 M!");
}

int upload(int devId, const QString &personId, const QByteArray &bytes, QString *faceId)
{
    const QByteArray id = personId.toLocal8Bit();
    std::vector<char> out(kFaceIdOutSize, '\0');
    const int result = CCommon::instance()->AddFaceImage(devId, id.constData(), bytes.constData(),
                                                         bytes.size(), out.data(), kFaceIdOutSize);
    if (result >= 0 && faceId)
        *faceId = QString::fromLocal8Bit(out.data(), int(qstrnlen(out.data(), kFaceIdOutSize)));
    return result;
}

} // namespace FacePictureFile
