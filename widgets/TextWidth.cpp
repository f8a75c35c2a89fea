#include "TextWidth.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <QWidget>

namespace {
// Room kept between a button's text and its frame: a style sheet that draws
// a frame without padding measures the text flush against it.
constexpr int kTextGap = 4;
} // namespace

TextWidth::TextWidth(QWidget *widget, Mode mode, int width, int height)
    : QObject(widget)
    , m_widget(widget)
    , m_mode(mode)
    , m_width(width)
    , m_height(height)
{
    widget->installEventFilter(this);
}

void TextWidth::attach(QWidget *widget, Mode mode, int width, int height)
{
    auto *existing = widget->findChild<TextWidth *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing) {
        existing->m_mode = mode;
        existing->m_width = width;
        existing->m_height = height;
        existing->fit();
        return;
    }
    (new TextWidth(widget, mode, width, height))->fit();
}

void TextWidth::fixSize(QWidget *widget, int width, int height)
{
    attach(widget, Mode::Size, width, height);
}

void TextWidth::fixWidth(QWidget *widget, int width)
{
    attach(widget, Mode::Width, width, -1);
}

void TextWidth::leastWidth(QWidget *widget, int width)
{
    attach(widget, Mode::LeastWidth, width, -1);
}

int TextWidth::entriesWidth(const QComboBox *box)
{
    // A combo box keeps the size hints it measured before its font changed
    // (a style sheet's font among them), so its entries are measured here.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.iconSize = box->iconSize();
    option.rect = QRect(QPoint(0, 0), box->size().expandedTo(QSize(200, 1)));
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // Fractional advances, rounded up and a pixel over: a text measured a
    // pixel short lost its last letter's edge.
    const QFontMetricsF metrics(box->font(), box);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        int need = qCeil(metrics.horizontalAdvance(box->itemText(i))) + 1;
        if (!box->itemIcon(i).isNull())
            need += box->iconSize().width() + 4;
        widest = qMax(widest, need);
    }
    return widest + option.rect.width() - field.width();
}

int TextWidth::buttonWidth(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    option.rect = QRect(QPoint(0, 0), button->size().expandedTo(QSize(200, 1)));
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int text = 0;
    for (const QString &line : button->text().split(QLatin1Char('\n')))
        text = qMax(text, button->fontMetrics().horizontalAdvance(line));
    if (!button->icon().isNull())
        text += button->iconSize().width() + 4;
    return text + 2 * kTextGap + option.rect.width() - contents.width();
}

void TextWidth::fit()
{
    m_widget->ensurePolished();
    // A date-time box's least hint measures its times cut to 18 characters
    // until its full hint is asked for, which then stands for both: fixed at
    // the first, the box grew when its panel first laid it out, after the
    // panel was measured. It shows its whole time.
    const bool least = m_mode != Mode::Size && !qobject_cast<const QDateTimeEdit *>(m_widget);
    int need = least ? m_widget->minimumSizeHint().width() : m_widget->sizeHint().width();
    if (auto *box = qobject_cast<const QComboBox *>(m_widget))
        need = qMax(need, entriesWidth(box));
    if (auto *button = qobject_cast<const QPushButton *>(m_widget); button && !button->text().isEmpty())
        need = qMax(need, buttonWidth(button));
    const int width = qMax(m_width, need);
    switch (m_mode) {
    case Mode::Size:
        m_widget->setFixedSize(width, m_height);
        break;
    case Mode::Width:
        m_widget->setFixedWidth(width);
        break;
    case Mode::LeastWidth:
        m_widget->setMinimumWidth(width);
        break;
    }
}

bool TextWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // The font and style a style sheet gives the widget while it is
            // being polished, before its children are: measured then, its
            // layout polished those children out of turn, and their own
            // sheets were not drawn (the guest editor's red marks showed
            // black, its photo frame none). The fit that asked for the
            // polish measures once it is done.
            if (!m_widget->testAttribute(Qt::WA_WState_Polished))
                break;
            fit();
            break;
        case QEvent::Show:
            fit();
            break;
        case QEvent::LayoutRequest:
            // A panel's contents grew: a page made when its tab was first
            // opened (the local record search, whose time boxes lost their
            // arrows under the calendar buttons in Chinese, where the first
            // page's captions left the panel at its narrowest).
            if (m_mode == Mode::Width)
                fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
