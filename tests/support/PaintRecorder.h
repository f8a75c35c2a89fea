#pragma once

// What a widget paints itself, read from its own paint calls rather than
// guessed from its properties: every text with the box its advance and
// ascent and descent take (a rotated text as the polygon it covers), its pen
// and the clip it was drawn under, and every picture with the rectangle it
// was drawn into. Widgets that draw their texts in paintEvent (cards,
// charts, step bars, custom headers) and delegates that paint table cells
// have no text property to measure; their paint calls say where the texts
// are, and the window's grab says how they look.
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTextItem>
#include <QWidget>

class PaintRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        // The advance box, in the recording's coordinates: its bounding
        // rectangle and, for a rotated text, the polygon it covers.
        QRect box;
        QPolygonF area;
        QColor pen;
        // The painter's clip when set, else null.
        QRect clip;
        bool rotated = false;
        // Painted over by a filled shape or a picture drawn later.
        bool hidden = false;
        // Where its advance began and ended on its baseline, blanks
        // included: the pieces of one text follow each other there.
        QPointF start;
        QPointF end;
    };
    struct Picture
    {
        QRect rect;
        // The part of the picture drawn into rect.
        QSize source;
        QRect clip;
        // That part is one colour: stretching it shows nothing.
        bool plain = false;
    };

    explicit PaintRecorder(const QSize &size, int dpiX = 96, int dpiY = 96)
        : m_size(size)
        , m_dpiX(dpiX)
        , m_dpiY(dpiY)
        , m_engine(this)
    {
    }
    // What the widget's own paint event draws, its children left out, in
    // the widget's coordinates.
    static PaintRecorder of(QWidget *widget)
    {
        PaintRecorder recorder(widget->size(), widget->logicalDpiX(), widget->logicalDpiY());
        widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
        recorder.mergePieces();
        return recorder;
    }

    // What a delegate paints for one cell with the given option, in the
    // view's viewport coordinates.
    static PaintRecorder ofCell(QWidget *viewport, QAbstractItemDelegate *delegate,
                                const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        PaintRecorder recorder(viewport->size(), viewport->logicalDpiX(), viewport->logicalDpiY());
        {
            QPainter painter(&recorder);
            delegate->paint(&painter, option, index);
        }
        recorder.mergePieces();
        return recorder;
    }

    PaintRecorder(const PaintRecorder &other)
        : QPaintDevice()
        , m_size(other.m_size)
        , m_dpiX(other.m_dpiX)
        , m_dpiY(other.m_dpiY)
        , m_engine(this)
        , m_texts(other.m_texts)
        , m_pictures(other.m_pictures)
    {
    }

    // The texts that show: those no later shape or picture hides.
    QList<Text> texts() const
    {
        QList<Text> shown;
        for (const Text &text : m_texts) {
            if (!text.hidden)
                shown << text;
        }
        return shown;
    }
    const QList<Picture> &pictures() const { return m_pictures; }

    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintRecorder *owner)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_owner(owner)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            if (mode != PolylineMode)
                m_owner->addCover(painter(), QPolygonF(QVector<QPointF>(points, points + count)).boundingRect());
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner->addCover(painter(), rects[i]);
        }
        void drawPath(const QPainterPath &path) override { m_owner->addCover(painter(), path.boundingRect()); }

        void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source) override
        {
            m_owner->addPicture(painter(), r, source.size().toSize(), !pixmap.hasAlphaChannel(),
                                isPlain(pixmap.toImage(), source.toAlignedRect()));
        }
        void drawImage(const QRectF &r, const QImage &image, const QRectF &source, Qt::ImageConversionFlags) override
        {
            m_owner->addPicture(painter(), r, source.size().toSize(), !image.hasAlphaChannel(),
                                isPlain(image, source.toAlignedRect()));
        }

        static bool isPlain(const QImage &image, const QRect &part)
        {
            const QRect area = part & image.rect();
            if (area.isEmpty())
                return true;
            const QRgb first = image.pixel(area.topLeft());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    if (image.pixel(x, y) != first)
                        return false;
                }
            }
            return true;
        }
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}

        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_owner->addText(painter(), p, item);
        }

    private:
        PaintRecorder *m_owner;
    };

    static QRect clipOf(QPainter *painter)
    {
        if (!painter->hasClipping())
            return QRect();
        return painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    }

    void addPicture(QPainter *painter, const QRectF &rect, const QSize &source, bool opaque, bool plain)
    {
        m_pictures << Picture{painter->deviceTransform().mapRect(rect).toAlignedRect(), source, clipOf(painter), plain};
        if (opaque)
            cover(painter->deviceTransform().mapRect(rect).toAlignedRect() & (clipOf(painter).isValid() ? clipOf(painter) : QRect(QPoint(), m_size)));
    }

    // A filled shape hides the texts under it that were drawn before.
    void addCover(QPainter *painter, const QRectF &shape)
    {
        const QBrush brush = painter->brush();
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() < 255)
            return;
        QRect rect = painter->deviceTransform().mapRect(shape).toAlignedRect();
        if (painter->hasClipping())
            rect &= clipOf(painter);
        cover(rect);
    }

    void cover(const QRect &rect)
    {
        for (Text &text : m_texts) {
            if (rect.contains(text.box))
                text.hidden = true;
        }
    }

    void addText(QPainter *painter, const QPointF &origin, const QTextItem &item)
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty()) {
            // A blank piece between two pieces of one text keeps them joined.
            if (!m_texts.isEmpty()) {
                const QTransform transform = painter->deviceTransform();
                Text &last = m_texts.last();
                if (QLineF(last.end, transform.map(origin)).length() < 0.5)
                    last.end = transform.map(origin + QPointF(item.width(), 0));
            }
            return;
        }
        const QTransform transform = painter->deviceTransform();
        // Blanks at either end draw nothing: the box holds the rest.
        const QFontMetricsF metrics(item.font());
        int lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        int trail = 0;
        while (trail < text.size() - lead && text.at(text.size() - 1 - trail).isSpace())
            ++trail;
        const qreal before = metrics.horizontalAdvance(text.left(lead));
        const qreal after = metrics.horizontalAdvance(text.right(trail));
        const QRectF advance(origin.x() + before, origin.y() - item.ascent(), qMax(0.0, item.width() - before - after),
                             item.ascent() + item.descent());
        Text recorded;
        recorded.text = text;
        recorded.area = transform.map(QPolygonF(advance));
        recorded.box = recorded.area.boundingRect().toAlignedRect();
        recorded.pen = painter->pen().color();
        recorded.clip = clipOf(painter);
        recorded.rotated = transform.type() > QTransform::TxScale;
        recorded.start = transform.map(origin);
        recorded.end = transform.map(origin + QPointF(item.width(), 0));
        m_texts << recorded;
    }

    // A text the font engine drew in pieces (a fallback font for some of its
    // characters) is one text: each piece begins where the one before ended,
    // on the same baseline.
    void mergePieces()
    {
        QList<Text> merged;
        for (const Text &text : qAsConst(m_texts)) {
            if (!merged.isEmpty()) {
                Text &last = merged.last();
                if (!last.rotated && !text.rotated && last.pen == text.pen && last.clip == text.clip
                    && qAbs(text.start.y() - last.end.y()) < 0.5 && qAbs(text.start.x() - last.end.x()) < 0.5) {
                    last.text += text.text;
                    last.box |= text.box;
                    last.area = QPolygonF(QRectF(last.box));
                    last.end = text.end;
                    continue;
                }
            }
            merged << text;
        }
        m_texts = merged;
    }

    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    Engine m_engine;
    QList<Text> m_texts;
    QList<Picture> m_pictures;
};
