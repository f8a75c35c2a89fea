#include "VisitorCaptureWidget.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The capture is shown 300 x 225 where the panel has the room, and down to
// 200 x 150 in a narrow window, always 4:3.
constexpr int kPictureWidth = 300;
constexpr int kLeastPictureWidth = 200;

QSize pictureSize(int width)
{
    return QSize(width, width * 3 / 4);
}
} // namespace

VisitorCaptureWidget::VisitorCaptureWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(400, 400);
    m_font.setPixelSize(14);
    setFont(m_font);
    m_caption = new QLabel(tr("Capture:"), this);
    m_caption->setFixedSize(100, 20);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_picture = new QLabel(this);
    m_picture->setMinimumSize(pictureSize(kLeastPictureWidth));
    m_picture->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    fitPicture();
    // The time and the kind share a line where it is wide enough; in a
    // narrow panel the kind goes under the time.
    m_info = new QLabel(this);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setWordWrap(true);
    m_info->setMinimumWidth(kLeastPictureWidth);
    m_info->setMaximumWidth(250);
    m_info->setMinimumHeight(20);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Off the panel's sides, where the list beside it begins.
    m_info->setContentsMargins(4, 0, 4, 0);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_caption, 0, Qt::AlignCenter);
    m_layout->addWidget(m_picture, 0, Qt::AlignCenter);
    m_layout->addWidget(m_info, 0, Qt::AlignCenter);
}

QSize VisitorCaptureWidget::largestShown()
{
    return pictureSize(kPictureWidth);
}

void VisitorCaptureWidget::setPicture(const QImage &picture)
{
    // Shown stretched to 4:3: kept just large enough to cover that.
    const QSize kept = picture.size().scaled(largestShown(), Qt::KeepAspectRatioByExpanding);
    m_capture = QPixmap::fromImage(kept.width() < picture.width()
                                       ? picture.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       : picture);
    fitPicture();
    update();
}

void VisitorCaptureWidget::fitPicture()
{
    const QSize size = pictureSize(qBound(kLeastPictureWidth, width(), kPictureWidth));
    // A bound above, not a fixed size: the panel may still grow narrower.
    m_picture->setMaximumSize(size);
    const QPixmap shown = m_capture.isNull() ? QPixmap(QStringLiteral(":/vistor/match")) : m_capture;
    m_picture->setPixmap(shown.scaled(size, Qt::IgnoreAspectRatio));
}

void VisitorCaptureWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPicture();
    fitInfo();
}

void VisitorCaptureWidget::setCaptureInfo(const QString &time, const QString &type)
{
    m_time = time;
    m_type = type;
    fitInfo();
}

void VisitorCaptureWidget::fitInfo()
{
    // Its parts go on one line while they fit the panel, else on lines of
    // their own, and the label is as wide as its longest line: left to the
    // label's own wrapping at its least width, Chinese broke inside a word
    // (类 / 型).
    const QString date = m_time.section(QLatin1Char(' '), 0, 0);
    const QString clock = m_time.section(QLatin1Char(' '), 1);
    QStringList parts{tr("Time:") + date};
    if (!clock.isEmpty())
        parts << clock;
    parts << (tr(" Type:") + m_type).trimmed();
    const QMargins margins = m_info->contentsMargins();
    const int room = qMin(m_info->maximumWidth(), width()) - margins.left() - margins.right();
    const QFontMetrics metrics = m_info->fontMetrics();
    QStringList lines;
    int widest = 0;
    for (const QString &part : qAsConst(parts)) {
        const QString joined = lines.isEmpty() ? QString() : lines.last() + QLatin1Char(' ') + part;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= room)
            lines.last() = joined;
        else
            lines << part;
        widest = qMax(widest, metrics.horizontalAdvance(lines.last()));
    }
    m_info->setText(lines.join(QLatin1Char('\n')));
    m_info->setMinimumWidth(qBound(kLeastPictureWidth, widest + margins.left() + margins.right() + 1,
                                   qMax(kLeastPictureWidth, room + margins.left() + margins.right())));
}
