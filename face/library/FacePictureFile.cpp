/*
 * Sends picture bytes to a device as a face of one person and returns the resulting face id.
 */
#include "FacePictureFile.h"

#include "CCommon.h"

#include <vector>

namespace FacePictureFile {

int upload(int devId, const QString &personId, const QByteArray &bytes, QString *faceId)
{
    const QByteArray id = personId.toLocal8Bit();
    std::vector<char> out(kFaceIdOutSize, '\0');
    const int result = CCommon::instance()->AddFaceImage(devId, id.constData(), bytes.constData(),
                                                         bytes.size(), out.data(), kFaceIdOutSize);
    // The scan stops at the first terminator or at the buffer's end, so a completely filled buffer
    // is not overrun. On failure faceId keeps its old value.
    if (result >= 0 && faceId)
        *faceId = QString::fromLocal8Bit(out.data(), int(qstrnlen(out.data(), kFaceIdOutSize)));
    return result;
}

} // namespace FacePictureFile
