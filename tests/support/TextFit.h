#pragma once

// Finds texts that their room cuts: every shown label, button, tab and
// horizontal header section of a widget tree whose text, measured by the
// widget's own font, is wider than the room its style leaves for it (frame,
// margins, style-sheet border and padding, indicator and icon taken off), or
// reaches past an ancestor that clips it. A label's or button's text that
// another widget lies on is found too: a sibling stacked above the widget or
// above one of its ancestors, over the text. Pages of stacked widgets (tab
// pages, wizard steps) are visited one after the other. For pages filled with
// data it also measures combo boxes' entries, table cells, the height
// of wrapped labels and the sides of scroll areas that never scroll sideways.
//
// Texts a widget paints itself (cards, charts, step bars, custom headers) are
// read from its paint calls (PaintRecorder.h): one reaching past its widget
// or its clip is cut, two of one widget closer than kLeastGap touch. A text
// closer than kLeastGap to the edge of its button, tab or header section, or
// to the box or text beside it, touches it. A label lower than its letters
// cuts them. A picture a horizontal header draws (its tick-all box) lies
// whole in its section and in view.
#include "PaintRecorder.h"
#include "PushButton.h"
#include "WidgetSweep.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QToolButton>

#include <cmath>

namespace TextFit {

// The least room, in pixels, between a text's advance box and the edge of its
// box or what lies beside it; less reads as touching.
constexpr int kLeastGap = 3;

struct Cut
{
    QString where;
    QString text;
    int need = 0;
    int room = 0;
    // Set when the text is whole but another widget lies on it.
    QString coveredBy;
    // Set when wrapped lines need more height than there is: need and room
    // are heights then.
    bool tooLow = false;
    // Set when the text is whole but less than kLeastGap from this edge or
    // neighbour: room is the gap then (negative where they overlap).
    QString touches = QString();

    QString line() const
    {
        if (!coveredBy.isEmpty())
            return QStringLiteral("%1: \"%2\" is covered by %3").arg(where, text, coveredBy);
        if (!touches.isEmpty())
            return QStringLiteral("%1: \"%2\" touches %3: %4 px apart, needs %5")
                .arg(where, text, touches).arg(room).arg(kLeastGap);
        if (tooLow)
            return QStringLiteral("%1: \"%2\" needs %3 px of height, has %4").arg(where, text).arg(need).arg(room);
        return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where, text).arg(need).arg(room);
    }
};

// The protected style-option helpers, reached through member pointers.
struct TabBarAccess : QTabBar
{
    using QTabBar::initStyleOption;
};
struct HeaderAccess : QHeaderView
{
    using QHeaderView::initStyleOption;
};
struct ComboAccess : QComboBox
{
    using QComboBox::initStyleOption;
};
struct SpinAccess : QAbstractSpinBox
{
    using QAbstractSpinBox::initStyleOption;
};
struct TableAccess : QTableView
{
    using QTableView::viewOptions;
};

// A button's or tab's text as shown: "&&" is an "&", a single "&" marks the
// mnemonic and is not drawn.
inline QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

inline int widest(const QFontMetrics &metrics, const QString &text)
{
    int most = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        most = qMax(most, metrics.horizontalAdvance(line));
    return most;
}

// The widest piece a wrapped text cannot break: lines break where the
// text's line-break rules allow, between words and between CJK characters.
inline int longestWord(const QFontMetrics &metrics, const QString &text)
{
    int most = 0;
    // A line break ends a line; the boundary finder does not break there.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
        int start = 0;
        while (finder.toNextBoundary() != -1) {
            const int end = finder.position();
            most = qMax(most, metrics.horizontalAdvance(line.mid(start, end - start).trimmed()));
            start = end;
        }
    }
    return most;
}

// Where a button draws its text: the room its style leaves for it (frame,
// padding, indicator and a menu's arrow taken off), the text's alignment in
// that room, and the width of an icon drawn beside the text. Every check that
// looks at a button's text asks here.
struct ButtonText
{
    QRect room;
    Qt::Alignment alignment = Qt::AlignHCenter;
    int icon = 0;
    // False for a tool button that shows its icon only.
    bool drawn = true;
};

inline ButtonText buttonText(const QAbstractButton *button)
{
    ButtonText where;
    auto *picture = qobject_cast<const PushButton *>(button);
    if (picture && picture->isTextVisible()) {
        // A picture button paints its text itself: where it lies, and the
        // clip that cuts it, are read from its paint calls.
        const PaintRecorder painted = PaintRecorder::of(const_cast<PushButton *>(picture));
        for (const PaintRecorder::Text &text : painted.texts()) {
            if (text.text != button->text())
                continue;
            where.room = text.box & button->rect();
            if (text.clip.isValid())
                where.room &= text.clip;
            where.alignment = Qt::AlignHCenter;
            return where;
        }
    }
    if (picture) {
        // A face carries its mark on the left and the text right of the
        // middle; a small picture lies left of the text.
        where.room = button->rect().translated(14, 0) & button->rect();
        const QSize size = QPixmap(picture->picName()).size();
        if (!size.isEmpty() && size.width() * 2 <= button->width())
            where.room = button->rect().adjusted(size.width() + 10, 2, -2, -2);
        where.alignment = Qt::Alignment(picture->textAlignment());
    } else if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QStyle::SubElement contents = qobject_cast<const QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                                                   : QStyle::SE_RadioButtonContents;
        where.room = button->style()->subElementRect(contents, &option, button);
        where.alignment = Qt::AlignLeft;
    } else if (auto *push = qobject_cast<const QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        where.room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        if (push->menu())
            where.room.setRight(where.room.right()
                                - push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push));
        if (!push->icon().isNull())
            where.icon = push->iconSize().width() + 4;
    } else if (auto *tool = qobject_cast<const QToolButton *>(button)) {
        const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        where.room = tool->rect().adjusted(frame, frame, -frame, -frame);
        if (!tool->icon().isNull()) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                where.drawn = false;
            else if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                where.icon = tool->iconSize().width() + 4;
        }
    } else {
        where.room = button->contentsRect();
    }
    return where;
}

inline QString describe(const QWidget *widget)
{
    QStringList parts;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            part += QLatin1Char('#') + w->objectName();
        parts.prepend(part);
        if (w->isWindow())
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

// Whether what a scroll area hides at its sides is reached by scrolling. A
// horizontal header has no scroll bar of its own: it scrolls with the view it
// heads.
inline bool scrollsSideways(const QAbstractScrollArea *area)
{
    if (auto *header = qobject_cast<const QHeaderView *>(area)) {
        auto *view = qobject_cast<const QAbstractScrollArea *>(header->parentWidget());
        return header->orientation() == Qt::Horizontal && view
               && view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    }
    return area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

// The part of the widget's rectangle its ancestors let show, in its own
// coordinates. A scroll area's viewport does not count where what it hides is
// reached by scrolling: its sides do when it never scrolls sideways.
inline QRect shownPart(const QWidget *widget, bool sidesOfFixedAreas = false)
{
    QRect shown = widget->rect();
    QPoint offset(0, 0);
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent) {
            if (sidesOfFixedAreas && !scrollsSideways(area)) {
                const QRect view = parent->rect().translated(-(offset + w->pos()));
                shown.setLeft(qMax(shown.left(), view.left()));
                shown.setRight(qMin(shown.right(), view.right()));
            }
            break;
        }
        offset += w->pos();
        shown &= parent->rect().translated(-offset);
    }
    return shown;
}

// A class of Qt's own, which paints only what its properties say.
inline bool isQtClass(const QWidget *widget)
{
    const char *name = widget->metaObject()->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// The horizontal gap between two boxes, negative where they overlap; a large
// value where they do not lie side by side (less than half the lower one's
// height in common).
inline int sideGap(const QRect &a, const QRect &b)
{
    const int common = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) + 1;
    if (common * 2 < qMin(a.height(), b.height()))
        return 1 << 20;
    if (a.right() < b.left())
        return b.left() - a.right() - 1;
    if (b.right() < a.left())
        return a.left() - b.right() - 1;
    return -(qMin(a.right(), b.right()) - qMax(a.left(), b.left()) + 1);
}

inline double pointToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / length, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The distance between two convex polygons, 0 where they meet or overlap.
inline double polygonGap(const QPolygonF &a, const QPolygonF &b)
{
    if (!a.intersected(b).isEmpty())
        return 0;
    double least = 1e9;
    for (int i = 0; i < a.size(); ++i) {
        for (int j = 0; j < b.size(); ++j) {
            least = qMin(least, pointToSegment(a.at(i), b.at(j), b.at((j + 1) % b.size())));
            least = qMin(least, pointToSegment(b.at(j), a.at(i), a.at((i + 1) % a.size())));
        }
    }
    return least;
}

class Checker
{
public:
    // Widgets (and their children) whose texts are left out, with why.
    using Exemption = WidgetSweep::Exemptions::Rule;
    void exempt(const Exemption &rule) { m_exemptions.add(rule); }

    // Pages filled with data: also the entries of combo boxes, the
    // cells of tables, the height of wrapped labels, and the sides of scroll
    // areas that never scroll sideways.
    void measureFilledPages() { m_filled = true; }

    // Checks the tree as it shows now, then each page of every stacked widget.
    void walk(QWidget *root)
    {
        checkShown(root);
        for (QStackedWidget *stack : topStacks(root)) {
            const int was = stack->currentIndex();
            // The current page too: stacks nested in it have pages of their own.
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                // Pages built when first shown lay themselves out through the loop.
                QCoreApplication::processEvents();
                walk(stack->widget(i));
            }
            stack->setCurrentIndex(was);
            QCoreApplication::processEvents();
        }
    }

    // Called with each tree walked, as it shows, once its texts are measured.
    void alsoVisit(const std::function<void(QWidget *)> &visit) { m_visit = visit; }

    const QList<Cut> &cuts() const { return m_cuts.list(); }

    QString report() const { return m_cuts.report(); }

private:

    // Visible stacked widgets under root that no other visible one holds.
    static QList<QStackedWidget *> topStacks(QWidget *root)
    {
        QList<QStackedWidget *> stacks;
        for (QStackedWidget *stack : root->findChildren<QStackedWidget *>()) {
            if (!stack->isVisible())
                continue;
            bool nested = false;
            for (QWidget *w = stack->parentWidget(); w && w != root; w = w->parentWidget())
                nested = nested || qobject_cast<QStackedWidget *>(w);
            if (!nested)
                stacks << stack;
        }
        return stacks;
    }

    void checkShown(QWidget *root)
    {
        collectBoxes(root->window());
        for (QWidget *widget : m_exemptions.shownUnder(root)) {
            if (auto *label = qobject_cast<QLabel *>(widget))
                checkLabel(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                checkButton(button);
            else if (auto *bar = qobject_cast<QTabBar *>(widget))
                checkTabBar(bar);
            else if (auto *header = qobject_cast<QHeaderView *>(widget))
                checkHeader(header);
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                checkCombo(combo);
            else if (auto *table = qobject_cast<QTableView *>(widget); table && m_filled)
                checkCells(table);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
                checkSpinBox(spin);
            if (!isQtClass(widget) && !qobject_cast<QAbstractScrollArea *>(widget))
                checkPainted(widget, PaintRecorder::of(widget));
        }
        m_boxes.clear();
        if (m_visit)
            m_visit(root);
    }

    // What a text may touch: the shown boxes and texts of the window, in
    // the window's coordinates.
    struct Box
    {
        const QWidget *widget;
        QRect rect;
    };

    void collectBoxes(QWidget *window)
    {
        m_boxes.clear();
        for (QWidget *widget : m_exemptions.shownUnder(window)) {
            if (widget->window() != window || widget->width() <= 0 || widget->height() <= 0)
                continue;
            QRect box;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                if (!label->pixmap(Qt::ReturnByValue).isNull())
                    box = label->rect();
                else if (!label->text().trimmed().isEmpty() && label->textFormat() != Qt::RichText)
                    box = labelTextBox(label);
            } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
                box = check->rect();
                if (!check->text().isEmpty()) {
                    const ButtonText where = buttonText(check);
                    box.setRight(qMin(box.right(), where.room.left() + widest(check->fontMetrics(), check->text())));
                }
            } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                       || qobject_cast<QComboBox *>(widget) || qobject_cast<QRadioButton *>(widget)
                       || (qobject_cast<QPushButton *>(widget) && !static_cast<QPushButton *>(widget)->isFlat())) {
                box = widget->rect();
            } else if (auto *area = qobject_cast<QAbstractScrollArea *>(widget);
                       area && area->frameShape() != QFrame::NoFrame && !qobject_cast<QHeaderView *>(widget)) {
                box = widget->rect();
            }
            box &= shownPart(widget);
            if (!box.isEmpty())
                m_boxes << Box{widget, box.translated(widget->mapTo(window, QPoint(0, 0)))};
        }
    }

    static bool related(const QWidget *a, const QWidget *b)
    {
        return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
    }

    void recordTouch(const QWidget *widget, const QString &what, const QString &text, const QString &touches, int gap)
    {
        Cut cut{describe(widget) + what, text, 0, gap, QString()};
        cut.touches = touches;
        m_cuts.addOnce(describe(widget) + what + QLatin1Char('|') + text + QLatin1String("|touch|") + touches, cut);
    }

    // A text in its own box (a button's frame, a tab, a header section):
    // the box's sides keep kLeastGap from it.
    void checkEdges(const QWidget *widget, const QString &what, const QString &text, const QRect &textBox,
                    const QRect &box)
    {
        const int left = textBox.left() - box.left();
        const int right = box.right() - textBox.right();
        if (qMin(left, right) < kLeastGap)
            recordTouch(widget, what, text, QStringLiteral("its edge"), qMin(left, right));
    }

    // A label's text and what lies beside it in the window: boxes and other
    // texts keep kLeastGap from it, and so do the window's sides.
    void checkNeighbours(const QLabel *label, QRect text)
    {
        text &= shown(label);
        // What a scroll area holds out of view touches nothing there.
        text &= label->visibleRegion().boundingRect();
        if (text.width() < 3 || m_boxes.isEmpty())
            return;
        const QWidget *window = label->window();
        text.translate(label->mapTo(window, QPoint(0, 0)));
        for (const Box &box : qAsConst(m_boxes)) {
            if (related(box.widget, label) || box.rect.contains(text) || text.contains(box.rect))
                continue;
            const int gap = sideGap(text, box.rect);
            if (gap < kLeastGap)
                recordTouch(label, QString(), label->text(), describe(box.widget), gap);
        }
        const int edge = qMin(text.left(), window->width() - 1 - text.right());
        if (edge < kLeastGap)
            recordTouch(label, QString(), label->text(), QStringLiteral("the window's edge"), edge);
    }

    QRect labelTextBox(const QLabel *label) const
    {
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        if (label->indent() > 0) {
            if (label->alignment() & Qt::AlignLeft)
                room.setLeft(room.left() + label->indent());
            else if (label->alignment() & Qt::AlignRight)
                room.setRight(room.right() - label->indent());
        }
        const QFontMetrics metrics = label->fontMetrics();
        const int need = label->wordWrap() ? qMin(room.width(), widest(metrics, text)) : widest(metrics, text);
        QRect box = textRect(label, text, need, room, label->alignment());
        // Blanks around a one-line text show nothing.
        if (!label->wordWrap() && !text.contains(QLatin1Char('\n'))) {
            const int lead = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
            const int trail = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
            box.setLeft(box.left() + metrics.horizontalAdvance(text.left(lead)));
            box.setRight(box.right() - metrics.horizontalAdvance(text.right(trail)));
        }
        return box;
    }

    // Texts a widget paints itself: each whole inside the widget and its
    // clip, and apart from the others. A header's texts keep off their
    // sections' sides.
    void checkPainted(const QWidget *widget, const PaintRecorder &painted, const QString &what = QString())
    {
        QString own;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            own = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            own = withoutMnemonic(button->text());
        QList<PaintRecorder::Text> texts;
        for (const PaintRecorder::Text &text : painted.texts()) {
            if (text.text.trimmed() != own.trimmed())
                texts << text;
        }
        const QRect visible = shown(widget);
        for (const PaintRecorder::Text &text : qAsConst(texts)) {
            const QString shownText = text.text.trimmed();
            // A text laid out past the part in view is scrolled away, not cut.
            if (!text.box.intersects(visible))
                continue;
            QRect room = widget->rect();
            if (text.clip.isValid())
                room &= text.clip;
            // The box holds the font's whole ascent and descent, more than
            // most letters reach: a quarter of its height may lie outside,
            // and a slanted text's corners may.
            const int down = text.box.height() / 4;
            const int across = text.rotated ? down : 1;
            const bool outside = !room.adjusted(-across, -down, across, down).contains(text.box);
            if (outside) {
                const QRect kept = text.box & room;
                m_cuts.addOnce(describe(widget) + what + QLatin1Char('|') + shownText + QLatin1String("|painted"),
                               Cut{describe(widget) + what, shownText, text.box.width(), qMax(0, kept.width()), QString()});
            }
        }
        for (int i = 0; i < texts.size(); ++i) {
            for (int j = i + 1; j < texts.size(); ++j) {
                const PaintRecorder::Text &a = texts.at(i);
                const PaintRecorder::Text &b = texts.at(j);
                if (!a.box.intersects(visible) || !b.box.intersects(visible))
                    continue;
                const int gap = a.rotated || b.rotated ? int(std::floor(polygonGap(a.area, b.area)))
                                                       : sideGap(a.box, b.box);
                if (gap < kLeastGap)
                    recordTouch(widget, what, a.text.trimmed(), QLatin1Char('"') + b.text.trimmed() + QLatin1Char('"'),
                                gap);
            }
        }
    }

    // A spin box's or date edit's value beside its buttons.
    void checkSpinBox(QAbstractSpinBox *spin)
    {
        const QString text = spin->text();
        if (text.isEmpty())
            return;
        QStyleOptionSpinBox option;
        const auto init = &SpinAccess::initStyleOption;
        (spin->*init)(&option);
        QRect room = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        // The line edit's own margin at each end.
        room.adjust(2, 0, -2, 0);
        const int need = spin->fontMetrics().horizontalAdvance(text);
        Qt::Alignment alignment = spin->alignment() & Qt::AlignHorizontal_Mask;
        record(spin, QString(), text, need, room, alignment ? alignment : Qt::AlignLeft, false);
    }

    // Where the widget's text lies, in its own coordinates: lines of the
    // font's height, placed in the room as the alignment places them.
    static QRect textRect(const QWidget *widget, const QString &text, int need, const QRect &room,
                          Qt::Alignment alignment)
    {
        auto *label = qobject_cast<const QLabel *>(widget);
        if (label && label->wordWrap())
            return widget->fontMetrics().boundingRect(room, int(alignment | Qt::TextWordWrap), text) & room;
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const QSize size(need, qMin(room.height(), lines * widget->fontMetrics().height()));
        Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
        if (!vertical)
            vertical = Qt::AlignVCenter;
        return QStyle::alignedRect(widget->layoutDirection(), (alignment & Qt::AlignHorizontal_Mask) | vertical,
                                   size, room);
    }

    // The first widget found on the text: a visible sibling stacked above the
    // widget or above one of its ancestors. Overlaps of a pixel or two (a
    // neighbour's frame on the text's leading) do not count.
    static const QWidget *coverOf(const QWidget *widget, QRect text)
    {
        text &= widget->rect();
        text &= shownPart(widget);
        if (text.width() < 3 || text.height() < 3)
            return nullptr;
        for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
            text.translate(w->pos());
            const QWidget *parent = w->parentWidget();
            bool above = false;
            for (const QObject *child : parent->children()) {
                if (child == w) {
                    above = true;
                    continue;
                }
                auto *other = qobject_cast<const QWidget *>(child);
                if (!above || !other || other->isWindow() || !other->isVisible())
                    continue;
                const QRect common = text & other->geometry();
                if (common.width() >= 3 && common.height() >= 3)
                    return other;
            }
            // What a scroll area shows moves under its viewport's siblings
            // (its scroll bars) by scrolling.
            auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
            if (area && area->viewport() == parent)
                break;
        }
        return nullptr;
    }

    void record(const QWidget *widget, const QString &what, const QString &text, int need, const QRect &room,
                Qt::Alignment alignment, bool coverable = true)
    {
        const QRect shown = this->shown(widget);
        const QRect drawn = QStyle::alignedRect(widget->layoutDirection(), alignment & Qt::AlignHorizontal_Mask,
                                                QSize(need, qMax(1, room.height())), room);
        const int visible = qMin(room.right(), shown.right()) - qMax(room.left(), shown.left()) + 1;
        if (coverable) {
            if (const QWidget *cover = coverOf(widget, textRect(widget, text, need, room, alignment)))
                m_cuts.addOnce(describe(widget) + what + QLatin1Char('|') + text + QLatin1String("|on"),
                               Cut{describe(widget) + what, text, need, room.width(), describe(cover)});
        }
        if (need <= room.width() && drawn.left() >= shown.left() && drawn.right() <= shown.right())
            return;
        // A text its ancestors hide whole is out of view, not cut.
        if (need <= room.width() && (drawn.right() < shown.left() || drawn.left() > shown.right()))
            return;
        m_cuts.addOnce(describe(widget) + what + QLatin1Char('|') + text,
                       Cut{describe(widget) + what, text, need, qMin(room.width(), qMax(0, visible)), QString()});
    }

    void checkLabel(QLabel *label)
    {
        if (label->text().isEmpty() || label->pixmap() || label->textFormat() == Qt::RichText)
            return;
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        const QFontMetrics metrics = label->fontMetrics();
        if (label->indent() > 0) {
            if (label->alignment() & Qt::AlignLeft)
                room.setLeft(room.left() + label->indent());
            else if (label->alignment() & Qt::AlignRight)
                room.setRight(room.right() - label->indent());
        }
        const int need = label->wordWrap() ? longestWord(metrics, text) : widest(metrics, text);
        record(label, QString(), text, need, room, label->alignment());
        if (need <= room.width())
            checkNeighbours(label, labelTextBox(label));
        if (room.width() <= 0)
            return;
        // Its lines' height: a label lower than its letters cuts their feet
        // ("Step:" at 12 px). Wrapped lines need their lines' height, less
        // the last line's leading and a pixel or two of its descent; a line
        // that does not wrap needs what its letters cover.
        const int low = qMin(room.height(), shown(label).height());
        if (label->wordWrap()) {
            if (!m_filled)
                return;
            const int tall = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  int(label->alignment() | Qt::TextWordWrap), text)
                                 .height();
            if (tall - metrics.leading() - 2 > low)
                recordLow(label, text, tall, low);
            return;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        int ink = 0;
        for (const QString &line : lines)
            ink = qMax(ink, metrics.tightBoundingRect(line).height());
        const int tall = int(lines.size() - 1) * metrics.lineSpacing() + ink;
        if (tall > low)
            recordLow(label, text, tall, low);
    }

    void recordLow(const QWidget *widget, const QString &text, int need, int room)
    {
        Cut cut{describe(widget), text, need, room, QString()};
        cut.tooLow = true;
        m_cuts.addOnce(describe(widget) + QLatin1Char('|') + text + QLatin1String("|low"), cut);
    }

    // Every entry of a combo box that is not edited in place, as it shows
    // once chosen.
    void checkCombo(QComboBox *combo)
    {
        if (combo->isEditable())
            return;
        checkComboLabel(combo);
        if (!m_filled)
            return;
        QStyleOptionComboBox option;
        const auto init = &ComboAccess::initStyleOption;
        (combo->*init)(&option);
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                           combo);
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.isEmpty())
                continue;
            int need = combo->fontMetrics().horizontalAdvance(text);
            if (!combo->itemIcon(i).isNull())
                need += option.iconSize.width() + 4;
            record(combo, QString(), text, need, room, Qt::AlignLeft, false);
        }
    }

    // The current entry as the box paints it: the style draws it inside the
    // edit field less margins of its own, clipped there, which the field's
    // width alone does not tell ("Please select" lost its last letters).
    void checkComboLabel(QComboBox *combo)
    {
        const PaintRecorder painted = PaintRecorder::of(combo);
        for (const PaintRecorder::Text &text : painted.texts()) {
            if (text.text.trimmed().isEmpty())
                continue;
            QRect room = combo->rect();
            if (text.clip.isValid())
                room &= text.clip;
            if (text.box.left() >= room.left() && text.box.right() <= room.right())
                continue;
            const int visible = qMin(text.box.right(), room.right()) - qMax(text.box.left(), room.left()) + 1;
            m_cuts.addOnce(describe(combo) + QLatin1Char('|') + text.text,
                           Cut{describe(combo), text.text, text.box.width(), qMax(0, visible), QString()});
        }
    }

    // The cells of a table's rows in view: a text wider than the room its
    // cell leaves (style-sheet padding and decoration taken off) is cut.
    // Cells past the viewport's sides count when the table does not scroll
    // sideways to them.
    void checkCells(QTableView *table)
    {
        QAbstractItemModel *model = table->model();
        if (!model)
            return;
        const QRect viewport = table->viewport()->rect();
        const bool scrolls = table->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                             && table->horizontalScrollBar()->maximum() > 0;
        const auto init = &TableAccess::viewOptions;
        const QStyleOptionViewItem base = (table->*init)();
        for (int row = 0; row < model->rowCount(table->rootIndex()); ++row) {
            if (table->isRowHidden(row))
                continue;
            for (int column = 0; column < model->columnCount(table->rootIndex()); ++column) {
                if (table->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column, table->rootIndex());
                if (table->indexWidget(index))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect cell = table->visualRect(index);
                if (text.isEmpty() || !cell.intersects(viewport))
                    continue;
                // Rows below the view are reached by scrolling.
                if (cell.bottom() > viewport.bottom())
                    continue;
                QStyleOptionViewItem option = base;
                option.rect = cell;
                option.index = index;
                option.text = text;
                option.features |= QStyleOptionViewItem::HasDisplay;
                const QVariant font = index.data(Qt::FontRole);
                if (font.canConvert<QFont>())
                    option.font = qvariant_cast<QFont>(font).resolve(option.font);
                if (!index.data(Qt::DecorationRole).isNull())
                    option.features |= QStyleOptionViewItem::HasDecoration;
                QRect room = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, table);
                // The item's own text margins.
                const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
                room.adjust(margin, 0, -margin, 0);
                if (scrolls)
                    room &= QRect(cell.left(), cell.top(), cell.width(), cell.height());
                else
                    room &= viewport;
                const QFontMetrics metrics(option.font, table);
                int need = widest(metrics, text);
                // A table that wraps its words may show the text on more
                // lines: then its longest word and its lines' height count.
                if (need > room.width() && table->wordWrap()) {
                    const int tall = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                          int(Qt::TextWordWrap), text).height();
                    if (tall <= cell.height())
                        need = longestWord(metrics, text);
                }
                if (need <= room.width())
                    continue;
                const QString where = describe(table) + QStringLiteral(" cell %1,%2").arg(row).arg(column);
                m_cuts.addOnce(where + QLatin1Char('|') + text,
                               Cut{where, text, need, qMax(0, room.width()), QString()});
            }
        }
    }

    void checkButton(QAbstractButton *button)
    {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty())
            return;
        const ButtonText where = buttonText(button);
        if (!where.drawn)
            return;
        const int need = widest(button->fontMetrics(), text) + where.icon;
        record(button, QString(), text, need, where.room, where.alignment);
        // A push button's frame is its box; a check box's or radio button's
        // text ends where its widget happens to end.
        if (need <= where.room.width() && qobject_cast<QPushButton *>(button)
            && !static_cast<QPushButton *>(button)->isFlat()) {
            const QRect box = QStyle::alignedRect(button->layoutDirection(), where.alignment & Qt::AlignHorizontal_Mask,
                                                  QSize(need, qMax(1, where.room.height())), where.room);
            checkEdges(button, QString(), text, box, button->rect());
        }
    }

    void checkTabBar(QTabBar *bar)
    {
        const auto init = &TabBarAccess::initStyleOption;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            (bar->*init)(&option, i);
            // The bar elides what does not fit; the whole text is measured.
            option.text = bar->tabText(i);
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QString text = withoutMnemonic(bar->tabText(i));
            const int need = widest(bar->fontMetrics(), text);
            record(bar, QStringLiteral(" tab %1").arg(i), text, need, room, Qt::AlignHCenter, false);
            if (need <= room.width())
                checkEdges(bar, QStringLiteral(" tab %1").arg(i), text,
                           QStyle::alignedRect(bar->layoutDirection(), Qt::AlignHCenter, QSize(need, room.height()), room),
                           bar->tabRect(i));
        }
    }

    // What a header paints in its sections: texts off the sections' sides
    // (a vertical header's sections are as wide as the header), pictures
    // (a tick-all box) whole inside their section and the header's view.
    void checkHeaderPaint(QHeaderView *header)
    {
        QWidget *viewport = header->viewport();
        const PaintRecorder painted = PaintRecorder::of(viewport);
        const bool across = header->orientation() == Qt::Horizontal;
        const auto sectionOf = [&](const QPoint &at) -> QRect {
            const int logical = header->logicalIndexAt(across ? at.x() : at.y());
            if (logical < 0)
                return QRect();
            const int start = header->sectionViewportPosition(logical);
            return across ? QRect(start, 0, header->sectionSize(logical), viewport->height())
                          : QRect(0, start, viewport->width(), header->sectionSize(logical));
        };
        const QString name = across ? QStringLiteral(" section %1") : QStringLiteral(" row %1");
        QList<QRect> texts;
        for (const PaintRecorder::Text &text : painted.texts()) {
            const QRect section = sectionOf(text.box.center());
            if (section.isEmpty() || !section.intersects(viewport->rect()))
                continue;
            const QString what = name.arg(header->logicalIndexAt(across ? text.box.center().x() : text.box.center().y()));
            if (!across && !section.adjusted(-1, -2, 1, 2).contains(text.box))
                m_cuts.addOnce(describe(header) + what + QLatin1Char('|') + text.text + QLatin1String("|painted"),
                               Cut{describe(header) + what, text.text, text.box.width(), section.width(), QString()});
            else if (text.box.width() <= section.width())
                checkEdges(header, what, text.text.trimmed(), text.box, section);
            texts << text.box;
        }
        for (const PaintRecorder::Picture &picture : painted.pictures()) {
            // A picture drawn wholly outside the view belongs to the section
            // at the view's side.
            const QPoint centre(qBound(0, picture.rect.center().x(), viewport->width() - 1),
                                qBound(0, picture.rect.center().y(), viewport->height() - 1));
            const QRect section = sectionOf(centre);
            // A section's own background is drawn over the whole section;
            // what lies in it (a tick box, a sort mark) is smaller.
            if (section.isEmpty() || picture.rect.height() * 5 >= section.height() * 4
                || picture.rect.width() * 5 >= section.width() * 4)
                continue;
            const QString what = name.arg(header->logicalIndexAt(across ? centre.x() : centre.y()));
            const QString shape = QStringLiteral("[%1x%2 picture]").arg(picture.rect.width()).arg(picture.rect.height());
            const QRect kept = picture.rect & section & viewport->rect();
            if (kept != picture.rect)
                m_cuts.addOnce(describe(header) + what + QLatin1Char('|') + shape,
                               Cut{describe(header) + what, shape, picture.rect.width(), qMax(0, kept.width()), QString()});
            for (const QRect &text : qAsConst(texts)) {
                const int gap = sideGap(picture.rect, text);
                if (section.contains(text.center()) && gap < kLeastGap)
                    recordTouch(header, what, shape, QStringLiteral("its section's text"), gap);
            }
        }
    }

    void checkHeader(QHeaderView *header)
    {
        if (header->model())
            checkHeaderPaint(header);
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        const auto init = &HeaderAccess::initStyleOption;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                continue;
            const QString text =
                header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader option;
            (header->*init)(&option);
            option.rect = QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                                header->height());
            option.section = logical;
            option.text = text;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
                option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                           ? QStyleOptionHeader::SortDown
                                           : QStyleOptionHeader::SortUp;
            QFont font = header->font();
            const QVariant modelFont = header->model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
            if (modelFont.canConvert<QFont>())
                font = qvariant_cast<QFont>(modelFont);
            const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const Qt::Alignment alignment = header->defaultAlignment();
            const QFontMetrics metrics(font, header);
            const QString what = QStringLiteral(" section %1").arg(logical);
            const int need = widest(metrics, text);
            // Sections scrolled out of the header's view are not cut.
            if (option.rect.left() < 0 || option.rect.right() >= header->viewport()->width()) {
                if (need > room.width())
                    record(header, what, text, need, QRect(0, 0, room.width(), 1), alignment, false);
                continue;
            }
            record(header, what, text, need, room, alignment, false);
        }
    }

    QRect shown(const QWidget *widget) const { return shownPart(widget, m_filled); }

    WidgetSweep::Exemptions m_exemptions;
    std::function<void(QWidget *)> m_visit;
    bool m_filled = false;
    WidgetSweep::Findings<Cut> m_cuts;
    QList<Box> m_boxes;
};

} // namespace TextFit
