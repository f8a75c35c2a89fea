#pragma once

// Finds texts that cannot be read: every shown label, button, line edit,
// combo box (with its open list), tab, header section and item-view cell is
// grabbed as the window draws it, in each state an operator can put it in
// (hovered, pressed, selected or current; disabled where it is disabled),
// and its text's contrast with the background is measured from the pixels
// (relative luminance as WCAG defines it). A text under 4.5:1, or 3:1 when
// disabled, is a finding. The rows of lists and tables are read in each
// state a row can be in: plain, alternate, hovered, selected and disabled;
// the widgets lying over a row's cells are seen over the row's colour with
// the row put in that state for real. Buttons are also looked at as a
// whole: a button with a text draws a frame or a face of its own, a picture
// button shows its picture at the picture's own size, never an empty square.
//
// The measure keeps to the text's rectangle: its most common colour is the
// background, the pixel farthest from it in contrast is the text's colour,
// so anti-aliased edges do not count against a text whose stems are drawn.
//
// Texts a widget or a delegate paints itself are found by their paint calls
// (PaintRecorder.h) and measured the same way, as shown and under the
// pointer. A frameless dialog with a close button at its top right has a
// title band: some text must show in it. A button's picture is drawn at its
// own proportions, never stretched over the button.
#include "PaintRecorder.h"
#include "PushButton.h"
#include "TextFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QImage>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QSpinBox>
#include <QTreeView>
#include <QtMath>

namespace Legibility {

inline double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

inline QRgb mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb colour = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    }
    return colour;
}

// The contrast of what is drawn in rect against the rectangle's most common
// colour; 1 where the rectangle is one colour. With the colour the text was
// painted in, that colour against the same ground counts too: the one-pixel
// stems of a small "1" or "4" drawn between two pixel columns never reach
// their colour in any pixel.
inline double textContrast(const QImage &image, const QRect &rect, const QColor &pen = QColor())
{
    const QRect area = rect & image.rect();
    if (area.isEmpty())
        return 0;
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    const QRgb background = mostCommon(counts);
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(it.key(), background));
    if (pen.isValid() && pen.alpha() == 255)
        best = qMax(best, contrast(pen.rgb(), background));
    return best;
}

struct Finding
{
    QString where;
    QString text;
    QString state;
    // 0 for a finding about a button's look rather than a contrast.
    double ratio = 0;
    double need = 0;
    QString problem;

    QString line() const
    {
        if (!problem.isEmpty())
            return QStringLiteral("%1: \"%2\" %3").arg(where, text, problem);
        return QStringLiteral("%1: \"%2\" %3: contrast %4:1, needs %5:1")
            .arg(where, text, state, QString::number(ratio, 'f', 2), QString::number(need, 'f', 1));
    }
};

struct PushAccess : QPushButton
{
    using QPushButton::initStyleOption;
};
struct ToolAccess : QToolButton
{
    using QToolButton::initStyleOption;
};
struct ViewAccess : QAbstractItemView
{
    using QAbstractItemView::viewOptions;
};
using TextFit::SpinAccess;

class Checker
{
public:
    // Widgets (and their children) left out, as in TextFit.
    void exempt(const WidgetSweep::Exemptions::Rule &rule) { m_exemptions.add(rule); }

    // Checks the texts of the tree as it shows now.
    void check(QWidget *root)
    {
        QWidget *window = root->window();
        if (!window->isVisible())
            return;
        m_window = window;
        // The part of the window the tree shows, and the two pixels around
        // it a button's frame is told apart from.
        const QRect shot = QRect(root->mapTo(window, QPoint(0, 0)), root->size()).adjusted(-2, -2, 2, 2)
                           & window->rect();
        m_shotOrigin = shot.topLeft();
        m_shotRect = shot;
        m_shot = grabWindow(shot);
        if (root == window)
            checkTitleBand(window);
        for (QWidget *widget : m_exemptions.shownUnder(root)) {
            if (widget->window() != window)
                continue;
            checkBackgroundPictures(widget);
            if (!TextFit::isQtClass(widget) && !qobject_cast<QAbstractScrollArea *>(widget))
                checkPaintedTexts(widget);
            else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->orientation() == Qt::Vertical)
                checkPaintedTexts(header->viewport(), header, true);
            if (auto *label = qobject_cast<QLabel *>(widget))
                checkLabel(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                checkButton(button);
            else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                checkLineEdit(edit);
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                checkCombo(combo);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
                checkSpinArrows(spin);
            else if (auto *bar = qobject_cast<QTabBar *>(widget))
                checkTabBar(bar);
            else if (auto *header = qobject_cast<QHeaderView *>(widget))
                checkHeader(header);
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
                checkView(view, view, QStringLiteral("normal"));
        }
        m_window = nullptr;
    }

    const QList<Finding> &findings() const { return m_findings.list(); }

    QString report() const { return m_findings.report(); }

private:

    QImage grabWindow(const QRect &area) const
    {
        return m_window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The widget as the window draws it now, in the widget's coordinates.
    QImage grabNow(const QWidget *widget) const
    {
        return grabWindow(QRect(widget->mapTo(m_window, QPoint(0, 0)), widget->size()));
    }

    QImage fromShot(const QWidget *widget) const
    {
        return m_shot.copy(QRect(widget->mapTo(m_window, QPoint(0, 0)) - m_shotOrigin, widget->size()));
    }

    // The image shows the widget from origin on (a cell's picture holds
    // only the cell).
    void measure(const QWidget *widget, const QImage &image, QRect text, const QString &shownText,
                 const QString &state, bool disabled, const QString &what = QString(), const QColor &pen = QColor(),
                 const QPoint &origin = QPoint())
    {
        text &= TextFit::shownPart(widget);
        // A text scrolled out of its area's view is not shown at all.
        text &= widget->visibleRegion().boundingRect();
        if (text.width() < 2 || text.height() < 4 || shownText.trimmed().isEmpty())
            return;
        const double need = disabled ? 3.0 : 4.5;
        const double ratio = textContrast(image, text.translated(-origin), pen);
        if (ratio >= need)
            return;
        const QString where = TextFit::describe(widget) + what;
        const QString shownState = m_rowState.isEmpty() ? state : m_rowState + QStringLiteral(" row, ") + state;
        m_findings.addOnce(where + QLatin1Char('|') + shownText + QLatin1Char('|') + shownState,
                           Finding{where, shownText, disabled ? shownState + QStringLiteral(", disabled") : shownState,
                                   ratio, need, QString()});
    }

    void problem(const QWidget *widget, const QString &text, const QString &what)
    {
        const QString where = TextFit::describe(widget);
        m_findings.addOnce(where + QLatin1Char('|') + text + QLatin1Char('|') + what,
                           Finding{where, text, QString(), 0, 0, what});
    }

    // A line of text of the given width, placed in room as aligned.
    static QRect placed(const QWidget *widget, const QString &text, const QRect &room, Qt::Alignment alignment,
                        const QFontMetrics &metrics)
    {
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const QSize size(qMin(room.width(), TextFit::widest(metrics, text)),
                         qMin(room.height(), lines * metrics.height()));
        Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
        if (!vertical)
            vertical = Qt::AlignVCenter;
        Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        if (!horizontal)
            horizontal = Qt::AlignLeft;
        return QStyle::alignedRect(widget->layoutDirection(), horizontal | vertical, size, room);
    }

    // The texts a widget paints itself, as shown and, for a widget that
    // follows the pointer, under it. The texts its properties hold (a
    // label's, a button's) are measured where they are checked. Names of a
    // table's rows read at 4.5:1 even while the table is disabled: they
    // name what the operator is to choose, they are not a control.
    void checkPaintedTexts(QWidget *widget, const QWidget *named = nullptr, bool names = false)
    {
        const PaintRecorder painted = PaintRecorder::of(widget);
        QString own;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            own = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            own = TextFit::withoutMnemonic(button->text());
        QList<PaintRecorder::Text> texts;
        for (const PaintRecorder::Text &text : painted.texts()) {
            if (text.text.trimmed() != own.trimmed())
                texts << text;
        }
        if (texts.isEmpty())
            return;
        const QWidget *where = named ? named : widget;
        const bool disabled = !widget->isEnabled() && !names;
        const QImage normal = fromShot(widget);
        for (const PaintRecorder::Text &text : qAsConst(texts))
            measure(where, normal, paintedRoom(widget, text), text.text.trimmed(), QStringLiteral("normal"), disabled,
                    QString(), text.pen);
        if (!widget->isEnabled() || !(widget->hasMouseTracking() || widget->testAttribute(Qt::WA_Hover)))
            return;
        QEvent enter(QEvent::Enter);
        widget->setAttribute(Qt::WA_UnderMouse, true);
        QCoreApplication::sendEvent(widget, &enter);
        const QImage hovered = grabNow(widget);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        widget->setAttribute(Qt::WA_UnderMouse, false);
        for (const PaintRecorder::Text &text : qAsConst(texts))
            measure(where, hovered, paintedRoom(widget, text), text.text.trimmed(), QStringLiteral("hovered"), false,
                    QString(), text.pen);
    }

    // Where a painted text shows: its box inside its clip and widget.
    static QRect paintedRoom(const QWidget *widget, const PaintRecorder::Text &text)
    {
        QRect room = text.box & widget->rect();
        if (text.clip.isValid())
            room &= text.clip;
        return room;
    }

    // A frameless dialog whose top right holds a close button has a title
    // band; a text shows in it, as a label or painted by the dialog.
    void checkTitleBand(QWidget *window)
    {
        if (!qobject_cast<QDialog *>(window) || !(window->windowFlags() & Qt::FramelessWindowHint)
            || (window->windowType() & Qt::Popup) == Qt::Popup)
            return;
        const int band = 45;
        bool closer = false;
        bool titled = false;
        for (QWidget *child : m_exemptions.shownUnder(window)) {
            if (child == window || child->window() != window)
                continue;
            const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
            if (at.top() >= band)
                continue;
            if (qobject_cast<QAbstractButton *>(child)) {
                closer = closer || (at.left() >= window->width() - 70 && at.width() <= 60);
                continue;
            }
            auto *label = qobject_cast<QLabel *>(child);
            titled = titled || (label && !label->text().trimmed().isEmpty());
        }
        if (!closer || titled)
            return;
        const PaintRecorder painted = PaintRecorder::of(window);
        for (const PaintRecorder::Text &text : painted.texts())
            titled = titled || text.box.top() < band;
        if (!titled)
            problem(window, QString(), QStringLiteral("shows a title band without a title"));
    }

    void checkLabel(QLabel *label)
    {
        if (label->text().trimmed().isEmpty() || label->pixmap() || label->movie())
            return;
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        QRect text;
        if (label->wordWrap() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            text = room;
        else
            text = placed(label, label->text(), room, label->alignment(), label->fontMetrics());
        measure(label, fromShot(label), text, label->text(), QStringLiteral("normal"), !label->isEnabled());
    }

    // Where a button's text lies.
    static QRect buttonText(QAbstractButton *button, const QString &text)
    {
        const TextFit::ButtonText where = TextFit::buttonText(button);
        // A tool button's sheet may align its text anywhere (text-align).
        if (qobject_cast<QToolButton *>(button))
            return where.room.adjusted(2, 2, -2, -2);
        QRect placedText = placed(button, text, where.room, where.alignment, button->fontMetrics());
        if (where.icon > 0) {
            // Icon and text are centred together, the text right of the icon.
            placedText.translate(where.icon / 2, 0);
            placedText &= where.room;
        }
        return placedText;
    }

    // The button drawn as if the pointer were on it, or pressing it: a
    // picture button follows the pointer's events, the others are drawn by
    // their style with the pointer's state.
    QImage grabIn(QAbstractButton *button, bool pressed)
    {
        if (qobject_cast<PushButton *>(button)) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(button, &enter);
            if (pressed)
                button->setDown(true);
            const QImage image = grabNow(button);
            if (pressed)
                button->setDown(false);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
            return image;
        }
        // Over the button as it shows: a face the state draws covers it.
        QImage image = fromShot(button);
        QPainter painter(&image);
        const QStyle::State state = QStyle::State_MouseOver | (pressed ? QStyle::State_Sunken : QStyle::State_None);
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            QStyleOptionButton option;
            (push->*(&PushAccess::initStyleOption))(&option);
            option.state |= state;
            if (pressed)
                option.state &= ~QStyle::State_Raised;
            push->style()->drawControl(QStyle::CE_PushButton, &option, &painter, push);
        } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
            QStyleOptionToolButton option;
            (tool->*(&ToolAccess::initStyleOption))(&option);
            option.state |= state;
            option.activeSubControls = QStyle::SC_ToolButton;
            tool->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, tool);
        } else {
            painter.end();
            return grabNow(button);
        }
        return image;
    }


    void checkButton(QAbstractButton *button)
    {
        auto *picture = qobject_cast<PushButton *>(button);
        const QString text = TextFit::withoutMnemonic(button->text());
        const bool textShown = !text.trimmed().isEmpty() && (!picture || picture->isTextVisible());
        const bool disabled = !button->isEnabled();
        const QImage normal = fromShot(button);
        checkLook(button, normal, textShown ? text : QString());
        if (!textShown)
            return;
        const QRect where = buttonText(button, text);
        measure(button, normal, where, text, QStringLiteral("normal"), disabled);
        if (disabled)
            return;
        measure(button, grabIn(button, false), where, text, QStringLiteral("hovered"), false);
        measure(button, grabIn(button, true), where, text, QStringLiteral("pressed"), false);
    }

    // A picture a widget's own style sheet puts behind it is drawn at its
    // own size and cut at the widget's edge: a picture whose drawn part does
    // not lie inside the widget shows only a piece of itself (a close cross
    // as one stroke). Its transparent border may be cut.
    void checkBackgroundPictures(QWidget *widget)
    {
        const QString sheet = widget->styleSheet();
        if (!sheet.contains(QLatin1String("background-image")))
            return;
        static const QRegularExpression url(
            QStringLiteral("background-image\\s*:\\s*url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"));
        const bool centred = sheet.contains(QLatin1String("background-position:center"));
        auto it = url.globalMatch(sheet);
        while (it.hasNext()) {
            const QString path = it.next().captured(1).trimmed();
            const QImage picture(path);
            if (picture.isNull())
                continue;
            QRect drawn = drawnPart(picture);
            if (centred)
                drawn.translate((widget->width() - picture.width()) / 2, (widget->height() - picture.height()) / 2);
            if (!widget->rect().contains(drawn))
                problem(widget, QString(),
                        QStringLiteral("cuts its %1x%2 background picture %3 to %4x%5")
                            .arg(picture.width()).arg(picture.height()).arg(path).arg(widget->width())
                            .arg(widget->height()));
        }
    }

    // The smallest rectangle holding every pixel of the picture not wholly
    // transparent.
    static QRect drawnPart(const QImage &picture)
    {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        QRect part;
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(argb.pixel(x, y)) > 0)
                    part |= QRect(x, y, 1, 1);
            }
        }
        return part;
    }

    // A button looks like one: a text button has a frame or a face that
    // stands out from what lies around it; a picture button shows its
    // picture at its own size.
    void checkLook(QAbstractButton *button, const QImage &image, const QString &text)
    {
        auto *picture = qobject_cast<PushButton *>(button);
        if (picture && !picture->picName().isEmpty()) {
            const QImage drawn = QImage(picture->picName()).convertToFormat(QImage::Format_ARGB32);
            if (drawn.isNull()) {
                problem(button, text, QStringLiteral("names a picture that does not exist: %1").arg(picture->picName()));
                return;
            }
            const bool face = drawn.height() >= button->height() && drawn.width() * 2 >= button->width();
            if (!face && !containsUnscaled(image, drawn))
                problem(button, text, QStringLiteral("draws its %1x%2 picture stretched to %3x%4")
                                          .arg(drawn.width()).arg(drawn.height()).arg(button->width())
                                          .arg(button->height()));
        }
        if (!picture)
            checkStretched(button);
        if (text.isEmpty()) {
            // A tab's close button shows its picture only under the pointer,
            // where the operator looks for it: empty is empty there too.
            if (qobject_cast<QPushButton *>(button) && isPlain(image) && isPlain(grabIn(button, false)))
                problem(button, text, QStringLiteral("shows neither text nor picture"));
            return;
        }
        if (!qobject_cast<QPushButton *>(button) || button->width() < 8 || button->height() < 8)
            return;
        if (!hasFrame(button, image))
            problem(button, text, QStringLiteral("has no frame: its text does not look like a button"));
    }

    // A picture a button's style draws over it (a border image) keeps its
    // proportions: the piece drawn over most of the button has its two sides
    // scaled alike. A border image cut into nine pieces stretches its edges
    // on purpose, and a piece of one colour shows no stretching.
    void checkStretched(QAbstractButton *button)
    {
        const PaintRecorder painted = PaintRecorder::of(button);
        const PaintRecorder::Picture *largest = nullptr;
        for (const PaintRecorder::Picture &piece : painted.pictures()) {
            if (piece.source.isEmpty() || piece.rect.isEmpty() || piece.plain)
                continue;
            if (!largest || piece.rect.width() * piece.rect.height() > largest->rect.width() * largest->rect.height())
                largest = &piece;
        }
        if (!largest)
            return;
        const PaintRecorder::Picture &picture = *largest;
        const QRect drawn = picture.rect & button->rect();
        if (drawn.width() * drawn.height() * 2 < button->width() * button->height())
            return;
        const double across = double(picture.rect.width()) / picture.source.width();
        const double down = double(picture.rect.height()) / picture.source.height();
        if (qMax(across, down) > 1.2 * qMin(across, down))
            problem(button, TextFit::withoutMnemonic(button->text()),
                    QStringLiteral("draws its %1x%2 picture stretched to %3x%4")
                        .arg(picture.source.width()).arg(picture.source.height())
                        .arg(picture.rect.width()).arg(picture.rect.height()));
    }

    static bool isPlain(const QImage &image)
    {
        if (image.isNull())
            return true;
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (contrast(image.pixel(x, y), first) > 1.2)
                    return false;
            }
        }
        return true;
    }

    // Whether the picture's opaque pixels are found at its own size in image.
    static bool containsUnscaled(const QImage &image, const QImage &picture)
    {
        QVector<QPoint> solid;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) == 255)
                    solid << QPoint(x, y);
            }
        }
        if (solid.isEmpty())
            return true;
        for (int oy = 0; oy + picture.height() <= image.height(); ++oy) {
            for (int ox = 0; ox + picture.width() <= image.width(); ++ox) {
                int wrong = 0;
                for (const QPoint &p : solid) {
                    if (contrast(image.pixel(ox + p.x(), oy + p.y()), picture.pixel(p) | 0xff000000u) > 1.1
                        && ++wrong > solid.size() / 10)
                        break;
                }
                if (wrong <= solid.size() / 10)
                    return true;
            }
        }
        return false;
    }

    // A frame: the button's outer ring, or its inside, differs from the
    // colour around the button.
    bool hasFrame(const QWidget *button, const QImage &image) const
    {
        const QRect inWindow(button->mapTo(m_window, QPoint(0, 0)) - m_shotOrigin, button->size());
        const QRect around = inWindow.adjusted(-2, -2, 2, 2) & m_shot.rect();
        QHash<QRgb, int> counts;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!inWindow.contains(x, y))
                    ++counts[m_shot.pixel(x, y)];
            }
        }
        if (counts.isEmpty())
            return true;
        const QRgb outside = mostCommon(counts);
        // The ring two pixels deep, then the inside's own most common colour.
        int ring = 0;
        int differs = 0;
        QHash<QRgb, int> inside;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2) {
                    ++ring;
                    differs += contrast(image.pixel(x, y), outside) > 1.15 ? 1 : 0;
                } else {
                    ++inside[image.pixel(x, y)];
                }
            }
        }
        if (ring > 0 && differs * 2 >= ring)
            return true;
        return !inside.isEmpty() && contrast(mostCommon(inside), outside) > 1.15;
    }

    // The up and down buttons of a spin box show their arrows.
    void checkSpinArrows(QAbstractSpinBox *spin)
    {
        if (spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
            return;
        QStyleOptionSpinBox option;
        const auto init = &SpinAccess::initStyleOption;
        (spin->*init)(&option);
        const QImage image = fromShot(spin);
        const struct
        {
            QStyle::SubControl control;
            const char *name;
        } buttons[] = {{QStyle::SC_SpinBoxUp, "up"}, {QStyle::SC_SpinBoxDown, "down"}};
        for (const auto &button : buttons) {
            const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button.control, spin);
            if (rect.width() < 4 || rect.height() < 4) {
                problem(spin, spin->text(), QStringLiteral("has no room for its %1 arrow").arg(QLatin1String(button.name)));
                continue;
            }
            // The arrow lies in the button's middle, away from its edges.
            const QRect middle = rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4,
                                               -rect.height() / 4);
            if (textContrast(image, middle.isEmpty() ? rect : middle) < 2)
                problem(spin, spin->text(), QStringLiteral("shows no %1 arrow").arg(QLatin1String(button.name)));
        }
    }

    void checkLineEdit(QLineEdit *edit)
    {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return;
        // A masked edit shows its blanks as well: its text lies where the
        // whole shown string does.
        const QString shown = edit->displayText();
        QStyleOptionFrame option;
        option.initFrom(edit);
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        room = room.marginsRemoved(margins).adjusted(2, 0, -2, 0);
        const QRect text = placed(edit, shown, room, edit->alignment(), edit->fontMetrics());
        QColor pen;
        const PaintRecorder painted = PaintRecorder::of(edit);
        for (const PaintRecorder::Text &drawn : painted.texts()) {
            if (drawn.text.trimmed() == shown.trimmed())
                pen = drawn.pen;
        }
        measure(edit, fromShot(edit), text, edit->text(), QStringLiteral("normal"), !edit->isEnabled(), QString(), pen);
    }

    void checkCombo(QComboBox *combo)
    {
        if (combo->currentText().isEmpty() && combo->count() == 0)
            return;
        if (!combo->isEditable()) {
            QStyleOptionComboBox option;
            const auto init = &TextFit::ComboAccess::initStyleOption;
            (combo->*init)(&option);
            QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                        combo);
            if (!combo->itemIcon(combo->currentIndex()).isNull())
                room.setLeft(room.left() + option.iconSize.width() + 4);
            const QRect text = placed(combo, combo->currentText(), room, Qt::AlignLeft, combo->fontMetrics());
            measure(combo, fromShot(combo), text, combo->currentText(), QStringLiteral("normal"),
                    !combo->isEnabled());
            if (combo->isEnabled()) {
                QEvent enter(QEvent::Enter);
                combo->setAttribute(Qt::WA_UnderMouse, true);
                QCoreApplication::sendEvent(combo, &enter);
                measure(combo, grabNow(combo), text, combo->currentText(), QStringLiteral("hovered"), false);
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(combo, &leave);
                combo->setAttribute(Qt::WA_UnderMouse, false);
            }
        }
        if (!combo->isEnabled() || combo->count() == 0)
            return;
        checkOpenList(combo);
    }

    // The open list: each entry as it shows when it is not current, then as
    // the current entry (the entry under the pointer is made current).
    void checkOpenList(QComboBox *combo)
    {
        QWidget *window = m_window;
        const QImage shot = m_shot;
        const QPoint origin = m_shotOrigin;
        m_shotOrigin = QPoint();
        const QSignalBlocker quiet(combo);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QWidget *popup = view->window();
        if (popup->isVisible() && popup != window) {
            m_window = popup;
            QCoreApplication::processEvents();
            const QModelIndex was = view->currentIndex();
            const int rows = qMin(combo->count(), 8);
            for (int row = 0; row < rows; ++row) {
                view->setCurrentIndex(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
                m_shot = grabWindow(popup->rect());
                checkRows(view, combo, QStringLiteral("open list"), row);
            }
            view->setCurrentIndex(was);
        }
        combo->hidePopup();
        QCoreApplication::processEvents();
        m_window = window;
        m_shot = shot;
        m_shotOrigin = origin;
    }

    // The visible cells of the view's rows; in an open list, the row made
    // current counts as "current entry", the others as "entry".
    void checkRows(QAbstractItemView *view, const QWidget *owner, const QString &what, int current)
    {
        QAbstractItemModel *model = view->model();
        QWidget *viewport = view->viewport();
        const QRect visible = viewport->rect();
        const QImage image = fromShot(viewport);
        const auto init = &ViewAccess::viewOptions;
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, qMax(0, modelColumnOf(view, owner)), view->rootIndex());
            const QRect cell = view->visualRect(index);
            if (!cell.intersects(visible))
                continue;
            if (cell.top() > visible.bottom())
                break;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (current >= 0 && row != current && row != (current + 1) % model->rowCount(view->rootIndex()))
                continue;
            QStyleOptionViewItem option = (view->*init)();
            option.rect = cell;
            const QRect room = textRoom(view, option, index, text);
            const QString state = current < 0 ? QStringLiteral("normal")
                                  : row == current ? QStringLiteral("current entry")
                                                   : QStringLiteral("entry");
            measure(viewport, image, room & cell, text, state, !index.flags().testFlag(Qt::ItemIsEnabled),
                    QStringLiteral(" of %1 %2").arg(TextFit::describe(owner), what));
        }
    }

    static int modelColumnOf(const QAbstractItemView *view, const QWidget *owner)
    {
        if (auto *combo = qobject_cast<const QComboBox *>(owner))
            return combo->modelColumn();
        Q_UNUSED(view);
        return 0;
    }

    static QRect textRoom(QAbstractItemView *view, QStyleOptionViewItem option, const QModelIndex &index,
                          const QString &text)
    {
        option.index = index;
        option.text = text;
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QVariant font = index.data(Qt::FontRole);
        if (font.canConvert<QFont>())
            option.font = qvariant_cast<QFont>(font).resolve(option.font);
        if (!index.data(Qt::DecorationRole).isNull())
            option.features |= QStyleOptionViewItem::HasDecoration;
        const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : option.displayAlignment;
        const QFontMetrics metrics(option.font, view);
        return placed(view, text, room.adjusted(3, 0, -3, 0), alignment, metrics).adjusted(-1, 0, 1, 0);
    }

    struct CellText
    {
        QRect room;
        QString text;
        QColor pen;
    };

    // Item views: the cells in view as they are, then drawn as the selected
    // and the hovered row over what the view shows there. Where a cell's
    // texts lie is read from what its delegate paints, so a delegate's own
    // texts (counts, states) are measured as well as the cell's text.
    void checkView(QAbstractItemView *view, const QWidget *owner, const QString &)
    {
        QAbstractItemModel *model = view->model();
        if (!model || qobject_cast<QHeaderView *>(view))
            return;
        QWidget *viewport = view->viewport();
        const QRect visible = viewport->rect();
        const QImage base = fromShot(viewport);
        const auto init = &ViewAccess::viewOptions;
        auto *tree = qobject_cast<QTreeView *>(view);
        QModelIndex index = model->index(0, 0, view->rootIndex());
        int rows = 0;
        // The texts of enabled cells, read again with the view disabled.
        QList<CellText> shown;
        // The rows whose cells hold widgets, which lie over the row's
        // colour: a plain and an alternate one are enough.
        QList<QModelIndex> widgetRows;
        while (index.isValid() && rows < 12) {
            for (int column = 0; column < model->columnCount(index.parent()); ++column) {
                const QModelIndex cell = index.siblingAtColumn(column);
                const QRect rect = view->visualRect(cell);
                if (!rect.intersects(visible) || rect.width() <= 0 || view->indexWidget(cell))
                    continue;
                const QString text = cell.data(Qt::DisplayRole).toString();
                QStyleOptionViewItem option = (view->*init)();
                option.rect = rect;
                option.index = cell;
                // The view's own style sheet draws its cells only for the view.
                option.widget = view;
                const bool selected = view->selectionModel() && view->selectionModel()->isSelected(cell);
                if (selected)
                    option.state |= QStyle::State_Selected;
                const bool disabled = !cell.flags().testFlag(Qt::ItemIsEnabled) || !view->isEnabled();
                QList<CellText> texts = paintedTexts(view, option, cell);
                if (texts.isEmpty() && !text.trimmed().isEmpty())
                    texts << CellText{textRoom(view, option, cell, text) & rect, text, QColor()};
                const QString plain = view->alternatingRowColors() && rows % 2 == 1 ? QStringLiteral("alternate")
                                                                                     : QStringLiteral("normal");
                for (const CellText &t : qAsConst(texts)) {
                    measure(viewport, base, t.room, t.text, plain, disabled, QStringLiteral(" cell"), t.pen);
                    if (!disabled)
                        shown << t;
                }
                if (texts.isEmpty() || disabled || !cell.flags().testFlag(Qt::ItemIsSelectable))
                    continue;
                const struct
                {
                    QStyle::State state;
                    const char *name;
                } states[] = {{QStyle::State_Selected, "selected"}, {QStyle::State_MouseOver, "hovered"}};
                for (const auto &s : states) {
                    // A row the view shows selected stays selected under the pointer.
                    QStyleOptionViewItem drawnOption = option;
                    drawnOption.state |= s.state | QStyle::State_Active | QStyle::State_Enabled;
                    if (view->currentIndex() == cell)
                        drawnOption.state |= QStyle::State_HasFocus;
                    // Only the cell is drawn again, over what the view shows there.
                    QImage drawn = base.copy(rect);
                    QPainter painter(&drawn);
                    painter.translate(-rect.topLeft());
                    view->itemDelegate(cell)->paint(&painter, drawnOption, cell);
                    painter.end();
                    QList<CellText> stateTexts = paintedTexts(view, drawnOption, cell);
                    if (stateTexts.isEmpty())
                        stateTexts = texts;
                    for (const CellText &t : qAsConst(stateTexts))
                        measure(viewport, drawn, t.room, t.text, QString::fromLatin1(s.name), false,
                                QStringLiteral(" cell"), t.pen, rect.topLeft());
                }
            }
            if (widgetRows.size() < 2 && !cellWidgets(view, index).isEmpty())
                widgetRows << index;
            ++rows;
            index = tree ? tree->indexBelow(index) : model->index(index.row() + 1, 0, view->rootIndex());
            if (index.isValid() && view->visualRect(index).top() > visible.bottom())
                break;
        }
        Q_UNUSED(owner);
        if (view->isEnabled())
            checkRowStates(view, widgetRows, shown);
        if (tree && tree->isEnabled())
            checkSelectedBranch(tree);
    }

    // A selected row of a tree is painted as one: the branch and indent
    // area left of the item in the item's own colour, not the palette's
    // highlight beside a sheet's light selection.
    void checkSelectedBranch(QTreeView *tree)
    {
        QItemSelectionModel *selection = tree->selectionModel();
        if (!selection || tree->selectionMode() == QAbstractItemView::NoSelection)
            return;
        const QRect visible = tree->viewport()->rect();
        // The first row in view with room left of its item, deepest first
        // found among the first rows.
        QModelIndex row;
        for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid() && !row.isValid();
             index = tree->indexBelow(index)) {
            const QRect item = tree->visualRect(index);
            if (item.top() > visible.bottom())
                break;
            if (item.left() >= 12 && item.width() > 12 && index.flags().testFlag(Qt::ItemIsSelectable)
                && index.flags().testFlag(Qt::ItemIsEnabled))
                row = index;
        }
        if (!row.isValid())
            return;
        const QItemSelection was = selection->selection();
        selection->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        const QImage image = grabNow(tree->viewport());
        selection->select(was, QItemSelectionModel::ClearAndSelect);
        const QRect item = tree->visualRect(row) & visible;
        const QRect branch = QRect(0, item.top(), item.left(), item.height()) & visible;
        const auto colourOf = [&image](const QRect &area) {
            QHash<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    ++counts[image.pixel(x, y) | 0xff000000u];
            }
            return mostCommon(counts);
        };
        const QRgb itemColour = colourOf(item);
        const QRgb branchColour = colourOf(branch);
        if (contrast(itemColour, branchColour) > 1.1)
            problem(tree, row.data(Qt::DisplayRole).toString(),
                    QStringLiteral("paints a selected row's branch area %1 beside its item's %2")
                        .arg(QColor(branchColour).name(), QColor(itemColour).name()));
    }

    // The widgets set into the row's cells.
    static QList<QWidget *> cellWidgets(const QAbstractItemView *view, const QModelIndex &row)
    {
        QList<QWidget *> widgets;
        for (int column = 0; column < view->model()->columnCount(row.parent()); ++column) {
            QWidget *widget = view->indexWidget(row.siblingAtColumn(column));
            if (widget && widget->isVisible())
                widgets << widget;
        }
        return widgets;
    }

    // The states a row is put in for real, so that the widgets lying over
    // its cells are seen over the row's colour: the row selected, the row
    // under the pointer, and the whole view disabled (its cells' own texts
    // too, at 3:1). The view's selection and pointer are put back after.
    void checkRowStates(QAbstractItemView *view, const QList<QModelIndex> &widgetRows, const QList<CellText> &shown)
    {
        QWidget *viewport = view->viewport();
        QItemSelectionModel *selection = view->selectionModel();
        const QRect visible = viewport->rect();
        if (selection && view->selectionMode() != QAbstractItemView::NoSelection) {
            const QItemSelection was = selection->selection();
            for (const QModelIndex &row : widgetRows) {
                selection->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                checkCellWidgets(view, row, QStringLiteral("selected"));
            }
            selection->select(was, QItemSelectionModel::ClearAndSelect);
        }
        for (const QModelIndex &row : widgetRows) {
            const QPoint at = view->visualRect(row).center();
            QHoverEvent enter(QEvent::HoverEnter, at, QPoint(-1, -1));
            QCoreApplication::sendEvent(viewport, &enter);
            QHoverEvent move(QEvent::HoverMove, at, at);
            QCoreApplication::sendEvent(viewport, &move);
            checkCellWidgets(view, row, QStringLiteral("hovered"));
            QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), at);
            QCoreApplication::sendEvent(viewport, &leave);
        }
        if (widgetRows.isEmpty() && shown.isEmpty())
            return;
        view->setEnabled(false);
        QCoreApplication::processEvents();
        for (const QModelIndex &row : widgetRows)
            checkCellWidgets(view, row, QStringLiteral("disabled"));
        const QImage disabled = grabNow(viewport);
        m_rowState = QStringLiteral("disabled");
        for (const CellText &t : shown) {
            if (t.room.intersects(visible))
                measure(viewport, disabled, t.room, t.text, QStringLiteral("normal"), true, QStringLiteral(" cell"));
        }
        m_rowState.clear();
        view->setEnabled(true);
        QCoreApplication::processEvents();
    }

    // The texts of the row's cell widgets as the window draws them now.
    void checkCellWidgets(QAbstractItemView *view, const QModelIndex &row, const QString &state)
    {
        QCoreApplication::processEvents();
        const QImage shot = m_shot;
        m_shot = grabWindow(m_shotRect);
        m_rowState = state;
        for (QWidget *cell : cellWidgets(view, row)) {
            for (QWidget *widget : m_exemptions.shownUnder(cell)) {
                if (auto *label = qobject_cast<QLabel *>(widget))
                    checkLabel(label);
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    checkButton(button);
                else if (!TextFit::isQtClass(widget))
                    checkPaintedTexts(widget);
            }
        }
        m_rowState.clear();
        m_shot = shot;
    }

    // The texts a cell's delegate paints with the option, each with the part
    // of the cell it lies in and its colour.
    static QList<CellText> paintedTexts(QAbstractItemView *view, const QStyleOptionViewItem &option,
                                        const QModelIndex &cell)
    {
        QList<CellText> texts;
        const PaintRecorder painted =
            PaintRecorder::ofCell(view->viewport(), view->itemDelegate(cell), option, cell);
        for (const PaintRecorder::Text &text : painted.texts()) {
            QRect room = text.box & option.rect;
            if (text.clip.isValid())
                room &= text.clip;
            texts << CellText{room, text.text.trimmed(), text.pen};
        }
        return texts;
    }

    void checkTabBar(QTabBar *bar)
    {
        const QImage image = fromShot(bar);
        const auto init = &TextFit::TabBarAccess::initStyleOption;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
                continue;
            QStyleOptionTab option;
            (bar->*init)(&option, i);
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QString text = TextFit::withoutMnemonic(bar->tabText(i));
            measure(bar, image, placed(bar, text, room, Qt::AlignCenter, bar->fontMetrics()), text,
                    i == bar->currentIndex() ? QStringLiteral("current") : QStringLiteral("normal"),
                    !bar->isTabEnabled(i) || !bar->isEnabled(), QStringLiteral(" tab %1").arg(i));
        }
    }

    void checkHeader(QHeaderView *header)
    {
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        const QImage image = fromShot(header->viewport());
        const auto init = &TextFit::HeaderAccess::initStyleOption;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                continue;
            const QString text = header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader option;
            (header->*init)(&option);
            option.rect = QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                                header->height());
            option.section = logical;
            option.text = text;
            const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header) & option.rect;
            const QVariant align = header->model()->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole);
            const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : header->defaultAlignment();
            // A column's name reads at 4.5:1 in a disabled table too.
            measure(header->viewport(), image, placed(header, text, room, alignment, header->fontMetrics()),
                    text, QStringLiteral("normal"), false, QStringLiteral(" section %1").arg(logical));
        }
    }

    WidgetSweep::Exemptions m_exemptions;
    QWidget *m_window = nullptr;
    QImage m_shot;
    // Where the shot lies in the window.
    QPoint m_shotOrigin;
    QRect m_shotRect;
    // The state a row is put in while its texts are measured, if any.
    QString m_rowState;
    WidgetSweep::Findings<Finding> m_findings;
};

} // namespace Legibility
