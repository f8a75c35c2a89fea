#include "LayoutLabel.h"

#include "CCommon.h"
#include "CoreText.h"
#include "EventDBInfo.h"
#include "EventCenterLog.h"
#include "EventTexts.h"
#include "OutsidePictureLoader.h"
#include "StoreText.h"

#include <QPainter>

#include <cstring>

namespace {

constexpr int kFigureBytes = 84;
constexpr int kCountOffset = 16;
constexpr int kPointsOffset = 20;
constexpr int kNameChars = 20;
// The least room between the time and the channel under a card's picture.
constexpr int kNameGap = 8;
// Decoded once: a burst of alarms without pictures shows it on every card.
const QImage &placeholderImage()
{
    static const QImage image(QString::fromLatin1(LayoutLabel::kPlaceholder));
    return image;
}

// Whether the widget or one of its parents below the window was hidden (a
// page the view does not show); one never shown yet is not.
bool hiddenUnderWindow(const QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

} // namespace

constexpr char LayoutLabel::kPlaceholder[];

LayoutLabel::LayoutLabel(QWidget *parent)
    : QLabel(parent)
    , m_loader(new OutsidePictureLoader(this))
{
    m_loader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &LayoutLabel::pictureLoaded);
}

LayoutLabel::~LayoutLabel() = default;

void LayoutLabel::setEventInfo(const EventDBInfo &info)
{
    m_timeText = storeText(info.alarmtime);
    m_channelName = EventTexts::channelName(info.dev, info.chan, info.alarmsubtype);
    setToolTip(m_channelName);

    const QString path = storeText(info.picture);
    m_subtypeName = EventTexts::alarmTypeName(info.alarmsubtype);
    if (path.isEmpty()) {
        m_loader->cancel();
        m_loadWhenShown = false;
        showPlaceholder();
    } else {
        // Another picture: the placeholder until it comes. The same one read
        // again stays as it is meanwhile.
        if (path != m_picturePath) {
            m_image = placeholderImage();
            m_hasFigures = false;
        }
        m_picturePath = path;
        m_loader->setDevice(QString::number(info.dev));
        loadPicture();
    }
    update();
}

void LayoutLabel::loadPicture()
{
    m_loadWhenShown = hiddenUnderWindow(this);
    if (m_loadWhenShown) {
        m_loader->cancel();
        return;
    }
    m_loadedFor = size();
    m_loader->load(m_picturePath, m_loadedFor);
}

void LayoutLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_loadWhenShown)
        loadPicture();
}

void LayoutLabel::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        qCWarning(lcEventCenter) << "event picture not shown:" << path << "check" << int(check);
        showPlaceholder();
        update();
        return;
    }
    m_image = image;
    if (!m_rules)
        m_rules.reset(new unsigned char[kRuleBlockSize]);
    std::memset(m_rules.get(), 0, kRuleBlockSize);
    int out = 0;
    CCommon::instance()->GetPictureRuleInfo(path, m_rules.get(), 2, &out);
    m_hasFigures = true;
    update();
}

void LayoutLabel::showPlaceholder()
{
    m_picturePath = QString::fromLatin1(kPlaceholder);
    m_image = placeholderImage();
    m_hasFigures = false;
}

// The picture is decoded at the size shown: a card that grows past it
// decodes it again, unless it is kept whole already (smaller than asked).
void LayoutLabel::setPictureSize(const QSize &size)
{
    setFixedSize(size);
    update();
    const QSize shown = this->size();
    if (m_picturePath.isEmpty() || m_picturePath == QLatin1String(kPlaceholder) || m_loadWhenShown
        || (shown.width() <= m_loadedFor.width() && shown.height() <= m_loadedFor.height()))
        return;
    const bool whole = !m_loader->isLoading()
                       && (m_image.width() < m_loadedFor.width() || m_image.height() < m_loadedFor.height());
    if (!whole)
        loadPicture();
}

int LayoutLabel::word(int index, int offset) const
{
    int32_t value = 0;
    std::memcpy(&value, m_rules.get() + index * kFigureBytes + offset, sizeof value);
    return value;
}

int LayoutLabel::pointCount(int index) const
{
    if (!m_hasFigures || !m_rules || index < 0 || index >= kFigures)
        return 0;
    // The block has room for eight points; a larger count draws those eight.
    return qBound(0, word(index, kCountOffset), kMaxPoints);
}

QPolygon LayoutLabel::figure(int index) const
{
    QPolygon polygon;
    const int count = pointCount(index);
    for (int i = 0; i < count; ++i) {
        const qint64 x = word(index, kPointsOffset + i * 8);
        const qint64 y = word(index, kPointsOffset + i * 8 + 4);
        polygon << QPoint(int(x * width() / kScale), int(y * height() / kScale));
    }
    return polygon;
}

QColor LayoutLabel::figureColor(int index) const
{
    if (pointCount(index) == 0)
        return QColor();
    return QColor(qBound(0, word(index, 0), 255), qBound(0, word(index, 4), 255), qBound(0, word(index, 8), 255));
}

void LayoutLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QPen initialPen = painter.pen();
    const int w = width();
    const int h = height();
    if (m_image.isNull()) {
        painter.fillRect(rect(), Qt::black);
    } else {
        // The cards of a burst without pictures share one scaled placeholder.
        static QImage scaledPlaceholder;
        const bool placeholder = m_image.cacheKey() == placeholderImage().cacheKey();
        QImage &scaled = placeholder ? scaledPlaceholder : m_scaled;
        if (scaled.size() != QSize(w, h) || (!placeholder && m_scaledFrom != m_image.cacheKey())) {
            scaled = m_image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaledFrom = placeholder ? 0 : m_image.cacheKey();
        }
        if (placeholder)
            m_scaled = QImage();
        painter.drawImage(0, 0, scaled);
    }

    for (int i = 0; i < kFigures; ++i) {
        const QPolygon points = figure(i);
        if (points.isEmpty())
            continue;
        painter.setPen(QPen(figureColor(i)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(points);
    }

    const QFontMetrics metrics(font());
    const int f = metrics.height();
    const int baseline = rect().bottom() - f / 2;
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    painter.drawText(QPoint(rect().left() + 4, baseline), m_timeText);

    // The channel takes what the time leaves of the line, a small gap
    // between them, and is elided in what it gets.
    const int timeEnd = rect().left() + 4 + metrics.horizontalAdvance(m_timeText);
    const int nameWidth = qMin(kNameChars * metrics.averageCharWidth(), rect().right() - 4 - timeEnd - kNameGap);
    if (nameWidth > 0) {
        const QRect nameBox(rect().right() - 4 - nameWidth + 1, baseline - 3 * f / 4, nameWidth, f);
        painter.setPen(QColor(QStringLiteral("#ff88ff")));
        painter.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter,
                         elideTextToWidth(font(), m_channelName, nameWidth));
    }

    QFont big = font();
    big.setPixelSize(20);
    painter.setFont(big);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_subtypeName);
    painter.setPen(initialPen);
}
