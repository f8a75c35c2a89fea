#include "FaceHistoryByPicture.h"

#include "ClickedLabel.h"
#include "FaceText.h"
#include "KORNET_FACE_SEARCH_COND.h"
#include "ZMessageBox.h"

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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_picture);
}

FaceHistoryByPicture::~FaceHistoryByPicture() = default;

void FaceHistoryByPicture::fillCondition(KORNET_FACE_SEARCH_COND *condition)
{
    const QString path = m_picture->picturePath();
    if (!condition || path.isEmpty())
        return;
    QByteArray bytes;
    if (!FaceText::gbkPath(path, &bytes)) {
        ZMessageBox::showMessage(tr("The picture's path has characters the device cannot take; choose another name!"),
                                 ZMessageBox::Ok);
        return;
    }
    // A cut path would name another file.
    if (bytes.size() > kPathBytes - 1) {
        ZMessageBox::showMessage(tr("The picture's path is too long!"), ZMessageBox::Ok);
        return;
    }
    std::memset(m_path, 0, sizeof m_path);
    std::memcpy(m_path, bytes.constData(), size_t(bytes.size()));
    condition->pPicPath = m_path;
    condition->nPicPathLen = bytes.size();
}

void FaceHistoryByPicture::reset()
{
    m_picture->setPicture(QString());
}
