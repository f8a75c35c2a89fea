/*
 * Shows one face recognition result: the registered and the captured picture side by side, with
 * lines of text next to them. A raw notice is first converted to a FaceAlarmEntry, and the second
 * setResult then fills the widgets from it, asking CFaceManager for the library picture and
 * CDevManager for the device name. The getters read the widgets back, so no separate copy of the
 * result is kept.
 */
#include "FaceMatchResult.h"

#include "CDevManager.h"
#include "CFaceManager.h"
#include "CPicLabel.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "FaceAlarmEntry.h"
#include "FaceText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPicture = 60;
}

FaceMatchResult::FaceMatchResult(QWidget *parent)
    : QWidget(parent)
    , m_library(new CPicLabel(this))
    , m_captured(new CPicLabel(this))
    , m_device(new QLabel(this))
    , m_time(new QLabel(this))
    , m_name(new QLabel(this))
    , m_sex(new QLabel(this))
    , m_score(new QLabel(this))
    , m_temperature(new QLabel(this))
    , m_id(new QLabel(this))
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    for (CPicLabel *picture : {m_library, m_captured}) {
        picture->setFixedSize(kPicture, kPicture);
        // Decoding is limited to 120 by 120, twice the shown side of 60.
        picture->setDecodeLimit(QSize(2 * kPicture, 2 * kPicture));
    }
    for (QLabel *label : {m_device, m_time, m_name, m_sex, m_score, m_temperature, m_id}) {
        label->setFixedHeight(16);
        // Names and numbers come from outside; as plain text, a value that looks like markup is
        // shown literally.
        label->setTextFormat(Qt::PlainText);
    }
    // The row and the column are created without a parent and get their owner when they are added
    // to the outer layout.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    for (QLabel *label : {m_name, m_sex, m_score, m_temperature})
        row->addWidget(label);
    row->addStretch();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_device);
    column->addWidget(m_time);
    column->addLayout(row);
    column->addWidget(m_id);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_library);
    layout->addWidget(m_captured);
    layout->addLayout(column);
    layout->addStretch();
}

FaceMatchResult::~FaceMatchResult() = default;

// A null notice leaves the previous result on display.
void FaceMatchResult::setResult(const DEVICENOTICE *notice, bool isMatch)
{
    if (notice)
        setResult(FaceAlarmEntry::fromNotice(*notice), isMatch);
}

void FaceMatchResult::setResult(const FaceAlarmEntry &alarm, bool isMatch)
{
    // An alarm without a result also changes nothing, so old and new values are never mixed.
    if (!alarm.result)
        return;
    const KORNET_FACE_RESULT &r = *alarm.result;
    const int devId = alarm.devId.toInt();
    m_captured->setPicture(alarm.picturePath);
    QString library;
    // A stranger has no registered face to fetch.
    if (FaceText::isFreeSlot(r.stFace)
        || !CFaceManager::instance()->getFaceLibPicture(devId, &r.stFace, &library, false))
        library.clear();
    // Set for each result, even with an empty path, because the label may still hold an earlier
    // person's picture. The path is empty for a free slot and after a failed lookup.
    m_library->setPicture(library);
    m_name->setText(FaceText::gbk(r.szPersonName));
    m_sex->setText(FaceText::sexText(r.nSex));
    // A match with similarity 87 reads "Similarity 87%". Otherwise a count of 0 reads "Stranger"
    // and a count of 3 reads "Stranger matched times 3".
    if (isMatch)
        m_score->setText(tr("Similarity") + QLatin1Char(' ') + QString::number(r.nSimilarity) + QLatin1Char('%'));
    else if (r.nStrangerTimes < 1)
        m_score->setText(tr("Stranger"));
    else
        m_score->setText(tr("Stranger matched times") + QLatin1Char(' ') + QString::number(r.nStrangerTimes));
    const QString idNumber = FaceText::gbk(r.szIdNumber);
    const QString idType = FaceText::gbk(r.szIdType);
    // The number decides: without it the line is empty even if a type is given. Type "ID" with
    // number "123" gives "ID 123", and no type gives "123" without a leading space.
    m_id->setText(idNumber.isEmpty() ? QString()
                                     : idType + (idType.isEmpty() ? QString() : QStringLiteral(" ")) + idNumber);
    DeviceDBInfo device;
    // For a device that is not found, the caption stands without a name.
    const QString deviceName = CDevManager::instance()->GetDevice(devId, &device) ? device.name : QString();
    m_device->setText(tr("Device name") + QLatin1Char(' ') + deviceName);
    m_time->setText(tr("Detect Time") + QLatin1Char(' ') + FaceText::timeText(r.stDetectTime));
    // Always one decimal: 36 reads 36.0.
    m_temperature->setText(tr("Temperature") + QLatin1Char(' ') + QString::number(r.nTemperature, 'f', 1));
}

QString FaceMatchResult::libraryPicture() const { return m_library->picturePath(); }
QString FaceMatchResult::capturedPicture() const { return m_captured->picturePath(); }
QString FaceMatchResult::nameText() const { return m_name->text(); }
QString FaceMatchResult::sexText() const { return m_sex->text(); }
// The caption is part of the returned text: "Similarity 87%", not 87.
QString FaceMatchResult::scoreText() const { return m_score->text(); }
QString FaceMatchResult::idText() const { return m_id->text(); }
QString FaceMatchResult::deviceText() const { return m_device->text(); }
QString FaceMatchResult::timeText() const { return m_time->text(); }
QString FaceMatchResult::temperatureText() const { return m_temperature->text(); }
