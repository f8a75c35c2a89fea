/*
 * Hands a sample picture to the search as a file on disk. fillCondition takes the JPEG the label
 * holds, has writeSample put it in a temporary file, and points the condition at that file's path.
 * The file and the path buffer are both members, because the condition only borrows them and is
 * still used after fillCondition has returned.
 */
#include "FaceHistoryByPicture.h"

#include "CFaceManager.h"
#include "ClickedLabel.h"
#include "FacePictureFile.h"
#include "FaceText.h"
#include "KORNET_FACE_SEARCH_COND.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cstring>

FaceHistoryByPicture::FaceHistoryByPicture(QWidget *parent)
    : QWidget(parent)
    , m_picture(new ClickedLabel(this))
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(220, 165);
    // The box compares JPEGs within the size it takes for its faces.
    m_picture->setJpegWithin(FacePictureFile::kMaxBytes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_picture);
}

FaceHistoryByPicture::~FaceHistoryByPicture() = default;

void FaceHistoryByPicture::fillCondition(KORNET_FACE_SEARCH_COND *condition)
{
    // Leaving pPicPath null is how the caller learns that there is nothing to search with.
    if (!condition || m_picture->picturePath().isEmpty() || m_picture->isLoading() || m_picture->jpeg().isEmpty())
        return;
    const QString path = writeSample();
    QByteArray bytes;
    // A cut path would name another file.
    if (path.isEmpty() || !FaceText::gbkPath(path, &bytes) || bytes.size() > kPathBytes - 1) {
        m_sample.reset();
        ZMessageBox::showMessage(tr("The picture cannot be handed to the device: check the Event Store Disk in "
                                    "the settings!"),
                                 ZMessageBox::Ok);
        return;
    }
    // The check above leaves room for at most 259 bytes and a closing zero. Clearing first keeps
    // the tail of a longer earlier path out.
    std::memset(m_path, 0, sizeof m_path);
    std::memcpy(m_path, bytes.constData(), size_t(bytes.size()));
    condition->pPicPath = m_path;
    condition->nPicPathLen = bytes.size();
}

QString FaceHistoryByPicture::writeSample()
{
    const QByteArray jpeg = m_picture->jpeg();
    const QString folder = QDir(CFaceManager::instance()->storeRoot()).filePath(QStringLiteral("intelcompare"));
    if (!QDir().mkpath(folder))
        return QString();
    // The one before goes with its holder.
    auto sample = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("search-XXXXXX.jpg")));
    // flush pushes buffered bytes out here, so a full disk shows up as a failure now and not as a
    // cut picture later.
    if (!sample->open() || sample->write(jpeg) != jpeg.size() || !sample->flush())
        return QString();
    sample->close();
    m_sample = std::move(sample);
    return m_sample->fileName();
}

void FaceHistoryByPicture::reset()
{
    m_picture->setPicture(QString());
    // Dropping the holder also removes the file from disk.
    m_sample.reset();
}
