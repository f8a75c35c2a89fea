/*
 * Fills one card from an alarm's result block and lays its labels out by hand, without a Qt
 * layout. setResult() writes the pictures and texts and then has arrange() place them;
 * resizeEvent() places them again for a new width. heightForWidth() runs the same arrange()
 * without moving anything, so the height promised to the parent and the height really used come
 * from one calculation.
 */
#include "FaceMatchResult.h"

#include "CDevManager.h"
#include "CFaceManager.h"
#include "CPicLabel.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "FaceAlarmEntry.h"
#include "FaceText.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kPicture = 60;
constexpr int kPictureSpacing = 2;
// The least height of a text line, empty ones included, so the column's four lines take at least 4
// x 16 = 64.
constexpr int kLine = 16;
constexpr int kRowSpacing = 10;
} // namespace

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
        picture->setDecodeLimit(QSize(2 * kPicture, 2 * kPicture));
    }
    for (QLabel *label : {m_device, m_time, m_name, m_sex, m_score, m_temperature, m_id}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The pictures side by side, then a column of the device line, the time
// line, one row of name, sex, score and temperature (wrapped into further
// rows where the width runs out) and the ID line. A text wider than the
// column wraps at its spaces.
int FaceMatchResult::arrange(int width, bool apply) const
{
    // Two pictures and their gaps take 2 x 60 + 2 x 2 = 124, so a card 338 wide leaves 214 for the
    // text. However narrow the card, the column is laid out at least 60 wide.
    const int left = 2 * kPicture + 2 * kPictureSpacing;
    const int room = qMax(kPicture, width - left);
    // Each label by its own font: a style sheet may give the labels another
    // font than the card's.
    auto textWidth = [&](QLabel *label) {
        // Polishing applies the style sheet's font, which a label not yet shown may still lack,
        // before the text is measured.
        label->ensurePolished();
        return label->text().isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(label->text()) + 2;
    };
    // The label's own layout of its lines: a fallback font (Chinese) makes a
    // line higher than the label's font says.
    auto heightAt = [&](QLabel *label, int w) {
        return label->text().isEmpty() ? kLine : qMax(kLine, label->heightForWidth(qMax(1, w)));
    };
    int y = 0;
    for (QLabel *label : {m_device, m_time}) {
        const int h = heightAt(label, room);
        if (apply)
            label->setGeometry(left, y, room, h);
        y += h;
    }
    int x = 0;
    int rowHeight = 0;
    for (QLabel *label : {m_name, m_sex, m_score, m_temperature}) {
        const int w = qMin(room, textWidth(label));
        // In a column of 214, texts 100 and 30 wide bring x to 150 with their gaps; one of 90
        // would then reach 240, so it starts the next row. The test for x > 0 keeps a text as wide
        // as the column from leaving an empty row above it.
        if (x > 0 && x + w > room) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        const int h = heightAt(label, qMax(1, w));
        if (apply)
            label->setGeometry(left + x, y, w, h);
        rowHeight = qMax(rowHeight, h);
        // An empty text takes neither width nor gap.
        x += w + (w > 0 ? kRowSpacing : 0);
    }
    y += rowHeight;
    const int h = heightAt(m_id, room);
    if (apply)
        m_id->setGeometry(left, y, room, h);
    y += h;
    if (apply) {
        m_library->move(0, 0);
        m_captured->move(kPicture + kPictureSpacing, 0);
    }
    return qMax(kCardHeight, y);
}

int FaceMatchResult::heightForWidth(int width) const
{
    // Measures only: with apply false no label is moved.
    return arrange(width, false);
}

void FaceMatchResult::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

FaceMatchResult::~FaceMatchResult() = default;

void FaceMatchResult::setResult(const DEVICENOTICE *notice, bool isMatch)
{
    if (notice)
        setResult(FaceAlarmEntry::fromNotice(*notice), isMatch);
}

void FaceMatchResult::setResult(const FaceAlarmEntry &alarm, bool isMatch)
{
    // Without a result block the card keeps what it showed before.
    if (!alarm.result)
        return;
    // From here every label is written, with an empty text too, because a reused card still shows
    // its previous alarm.
    const KORNET_FACE_RESULT &r = *alarm.result;
    const int devId = alarm.devId.toInt();
    m_captured->setPicture(alarm.picturePath, alarm.devId);
    // Stays empty unless the registered face is already on disk or is fetched now, within this
    // call.
    QString library;
    // A stranger has no registered face to fetch.
    if (FaceText::isFreeSlot(r.stFace)
        || !CFaceManager::instance()->getFaceLibPicture(devId, &r.stFace, &library, false))
        library.clear();
    m_library->setPicture(library, alarm.devId);
    m_name->setText(FaceText::gbk(r.szPersonName));
    m_sex->setText(FaceText::sexText(r.nSex));
    // A similarity of 87 gives "Similarity 87%"; a stranger counted 3 times gives "Stranger
    // matched times 3", and a count of 0 just "Stranger".
    if (isMatch)
        m_score->setText(tr("Similarity") + QLatin1Char(' ') + QString::number(r.nSimilarity) + QLatin1Char('%'));
    else if (r.nStrangerTimes < 1)
        m_score->setText(tr("Stranger"));
    else
        m_score->setText(tr("Stranger matched times") + QLatin1Char(' ') + QString::number(r.nStrangerTimes));
    const QString idNumber = FaceText::gbk(r.szIdNumber);
    const QString idType = FaceText::gbk(r.szIdType);
    // An ID type without a number is not shown, and a number without a type gets no leading space.
    m_id->setText(idNumber.isEmpty() ? QString()
                                     : idType + (idType.isEmpty() ? QString() : QStringLiteral(" ")) + idNumber);
    DeviceDBInfo device;
    const QString deviceName = CDevManager::instance()->GetDevice(devId, &device) ? device.name : QString();
    m_device->setText(tr("Device name") + QLatin1Char(' ') + deviceName);
    m_time->setText(tr("Detect Time") + QLatin1Char(' ') + FaceText::timeText(r.stDetectTime));
    m_temperature->setText(tr("Temperature") + QLatin1Char(' ') + QString::number(r.nTemperature, 'f', 1));
    // New texts alone cause no resizeEvent(), so the labels are placed here; updateGeometry() then
    // tells the parent layout that the wanted height may have changed.
    arrange(width(), true);
    updateGeometry();
}

QString FaceMatchResult::libraryPicture() const { return m_library->picturePath(); }
QString FaceMatchResult::capturedPicture() const { return m_captured->picturePath(); }
QString FaceMatchResult::nameText() const { return m_name->text(); }
QString FaceMatchResult::sexText() const { return m_sex->text(); }
QString FaceMatchResult::scoreText() const { return m_score->text(); }
QString FaceMatchResult::idText() const { return m_id->text(); }
QString FaceMatchResult::deviceText() const { return m_device->text(); }
QString FaceMatchResult::timeText() const { return m_time->text(); }
QString FaceMatchResult::temperatureText() const { return m_temperature->text(); }
