#include "BarChart.h"

#include "DistroChartItem.h"
#include "DistroScaleDraw.h"
#include "HistDistroPicker.h"
#include "Theme.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <cmath>

#include <qwt_plot_canvas.h>
#include <qwt_plot_picker.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

struct BarOfType
{
    int type;
    int bar;
    const char *color;
};

// Alarm type to bar and the bar's colour once counts have come.
const BarOfType kBars[] = {
    {2, 0, "DodgerBlue"}, {4, 1, "#d77751"}, {3, 2, "SteelBlue"}, {5, 3, "Indigo"}, {300, 4, "#2999d9"},
};

const int kBarCount = 5;

// Captions that do not fit flat under their bars run up to their bar at this
// angle at least: at a bar's share of 38 pixels the slanted lines of 12-pixel
// text stand about 14 pixels apart, whatever their length. Where the share
// is smaller they stand steeper, up to upright.
const double kCaptionSlant = -45.0;
// The least room between two captions, flat or slanted.
const int kCaptionGap = 4;

} // namespace

BarChart::BarChart(QWidget *parent)
    : QwtPlot(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("*{ font-size:12px; }"));

    auto *plotCanvas = new QwtPlotCanvas;
    plotCanvas->setLineWidth(0);
    plotCanvas->setBorderRadius(0);
    plotCanvas->setFrameStyle(QFrame::Box | QFrame::Sunken);
    plotCanvas->setFocusIndicator(QwtPlotCanvas::ItemFocusIndicator);
    plotCanvas->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    plotCanvas->setAttribute(Qt::WA_StyledBackground, false);
    plotCanvas->setAutoFillBackground(true);
    setCanvas(plotCanvas);
    plotCanvas->installEventFilter(this);
    setContentsMargins(0, 0, 0, 0);

    m_titles << tr("Lost") << tr("Block") << tr("Motion") << tr("Alarm") << tr("Intell");
    QList<QColor> colors;
    for (int i = 0; i < kBarCount; ++i)
        colors << QColor(QStringLiteral("#55dd33"));
    const QVector<double> values(kBarCount, 0.0);

    m_item = new DistroChartItem;
    m_item->setData(m_titles, values, colors);
    m_item->setSamples(values);
    m_item->attach(this);

    m_picker = new HistDistroPicker(plotCanvas);

    setOrientation(0);
    setAutoReplot(true);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &BarChart::onSlotChangedSkins);
}

// The plot deletes its attached item and the canvas with the picker.
BarChart::~BarChart() = default;

double BarChart::valueStep(int largestCount)
{
    return std::ceil((largestCount > 0 ? largestCount : 100) / 10.0);
}

void BarChart::onSlotUpdateHistogram(QMap<int, double> info)
{
    int largest = 0;
    if (!info.isEmpty()) {
        double top = info.first();
        for (double value : qAsConst(info))
            top = qMax(top, value);
        largest = int(top);
    }

    QVector<double> samples(kBarCount, 0.0);
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        int bar = 0;
        QColor color;
        for (const BarOfType &known : kBars) {
            if (known.type == it.key()) {
                bar = known.bar;
                color = QColor(QLatin1String(known.color));
                break;
            }
        }
        samples[bar] = it.value();
        m_item->setBar(bar, it.value(), color);
    }
    m_item->setSamples(samples);

    const double step = valueStep(largest);
    setAxisScale(QwtPlot::yLeft, 0, 10 * step, step);
    setAxisMaxMajor(QwtPlot::yLeft, 10);
    replot();
}

void BarChart::setOrientation(int orientation)
{
    m_orientation = orientation;
    m_item->setOrientation(orientation == 0 ? Qt::Vertical : Qt::Horizontal);
    const int labelAxis = orientation == 0 ? QwtPlot::xBottom : QwtPlot::yLeft;
    const int valueAxis = orientation == 0 ? QwtPlot::yLeft : QwtPlot::xBottom;

    setAxisMaxMajor(labelAxis, m_titles.size());
    auto *labels = new DistroScaleDraw(m_titles);
    labels->setLabelAlignment(orientation == 0 ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignLeft | Qt::AlignVCenter);
    setAxisScaleDraw(labelAxis, labels);

    setAxisScale(valueAxis, 0, 10);
    setAxisMaxMajor(valueAxis, 10);
    auto *values = new QwtScaleDraw;
    values->setTickLength(QwtScaleDiv::MinorTick, 0);
    values->setTickLength(QwtScaleDiv::MediumTick, 0);
    values->setTickLength(QwtScaleDiv::MajorTick, 2);
    setAxisScaleDraw(valueAxis, values);

    replot();
}

void BarChart::updateLayout()
{
    QwtPlot::updateLayout();
    if (slantCaptionsThatWouldTouch())
        QwtPlot::updateLayout();
}

// Under vertical bars each caption has its bar's share of the axis. English
// "Block", "Motion" and "Alarm" need more than that share in the home page's
// statistics panel and touched; a caption that needs more than its share
// less a small gap is slanted, all of them alike, and steeper than 45
// degrees where the slanted lines would touch (Chinese captions, whose
// lines are taller, did at a share of 27 pixels). Returns whether the
// captions changed.
bool BarChart::slantCaptionsThatWouldTouch()
{
    if (m_orientation != 0 || m_titles.isEmpty())
        return false;
    QwtScaleWidget *axis = axisWidget(QwtPlot::xBottom);
    const QFontMetrics metrics(axis->font());
    int widest = 0;
    // The height of a caption's line: a Chinese caption is drawn in a
    // fallback font whose lines are taller than the axis font's own.
    qreal tallest = metrics.height();
    for (const QString &title : qAsConst(m_titles)) {
        widest = qMax(widest, metrics.horizontalAdvance(title));
        QTextLayout layout(title, axis->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1 << 16);
            tallest = qMax(tallest, line.height());
        }
        layout.endLayout();
    }
    const QwtScaleMap map = canvasMap(QwtPlot::xBottom);
    const double share = qAbs(map.transform(1.0) - map.transform(0.0));
    const bool slant = widest + kCaptionGap >= share;
    // Slanted lines a share apart stand share * sin(angle) apart across.
    const double across = share > 0 ? (tallest + kCaptionGap) / share : 1.0;
    const double steepest = across >= 1.0 ? 90.0 : qRadiansToDegrees(std::asin(across));
    const double rotation = slant ? -qMax(-kCaptionSlant, steepest) : 0.0;
    if (axis->scaleDraw()->labelRotation() == rotation)
        return false;
    axis->setLabelRotation(rotation);
    axis->setLabelAlignment(slant ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignBottom);
    return true;
}

void BarChart::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyTextColor();
}

void BarChart::setCanvasShade(const QColor &shade)
{
    if (shade == m_canvasShade)
        return;
    m_canvasShade = shade;
    m_backgroundPiece = QRect();
    update();
}

void BarChart::applyTextColor()
{
    // The scale draws its labels in Text, its ticks and backbone in
    // WindowText. A palette set before the client's style sheet polishes
    // the scales is dropped by that polish; their own sheet's colour sets
    // both roles and stays.
    const QColor text = m_textColor.isValid() ? m_textColor : QColor(Qt::black);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        QwtScaleWidget *scale = axisWidget(axis);
        scale->setStyleSheet(QStringLiteral("QwtScaleWidget{ color:%1; }").arg(text.name()));
        QPalette palette = scale->palette();
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::WindowText, text);
        scale->setPalette(palette);
    }
    m_picker->setTrackerPen(QPen(text));
    update();
}

void BarChart::onSlotChangedSkins(bool)
{
    resize(200, 200);
    replot();
    update();
}

// A page's sheet that reaches the canvas (a picture skin's panels are
// "background: transparent") turns its auto-fill off and its background
// transparent when it polishes the canvas; the canvas still tells Qt that it
// paints every pixel, so nothing at all was drawn there: black, or what
// another page left. After every polish the canvas fills itself again with
// the brush it is given at the next paint.
bool BarChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvas() && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)) {
        QWidget *plotCanvas = canvas();
        plotCanvas->setAttribute(Qt::WA_StyledBackground, false);
        plotCanvas->setAutoFillBackground(true);
        m_backgroundPiece = QRect();
        m_backgroundSkin.clear();
        update();
    }
    return QwtPlot::eventFilter(watched, event);
}

void BarChart::paintEvent(QPaintEvent *event)
{
    QwtPlot::paintEvent(event);
    applyCanvasBackground();
}

void BarChart::applyCanvasBackground()
{
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        m_backgroundSkin.clear();
        if (canvasBackground() != QBrush(Qt::white))
            setCanvasBackground(Qt::white);
        return;
    }

    QWidget *plotCanvas = canvas();
    plotCanvas->setAttribute(Qt::WA_StyledBackground, false);
    const QRect global(plotCanvas->mapToGlobal(QPoint(0, 0)), plotCanvas->size());
    const QRect piece = theme->mapRectFromGlobal(global);
    const QSize windowSize = theme->mainWindow() ? theme->mainWindow()->size() : QSize();
    if (piece == m_backgroundPiece && theme->skinPath() == m_backgroundSkin && windowSize == m_backgroundWindowSize)
        return;
    // QPixmap::copy of an empty rectangle would copy the whole picture.
    if (piece.isEmpty())
        return;
    QPixmap cut = theme->skinPixmap(true).copy(piece);
    if (cut.isNull())
        return;
    if (m_canvasShade.isValid()) {
        QPainter painter(&cut);
        painter.fillRect(cut.rect(), m_canvasShade);
    }
    m_backgroundPiece = piece;
    m_backgroundSkin = theme->skinPath();
    m_backgroundWindowSize = windowSize;
    setCanvasBackground(QBrush(cut));
}
