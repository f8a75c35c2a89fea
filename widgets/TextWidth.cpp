#include "TextWidth.h"

#include <QEvent>
#include <QWidget>

TextWidth::TextWidth(QWidget *widget, int width, int height)
    : QObject(widget)
    , m_widget(widget)
    , m_width(width)
    , m_height(height)
{
    widget->installEventFilter(this);
}

void TextWidth::fixSize(QWidget *widget, int width, int height)
{
    auto *existing = widget->findChild<TextWidth *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing) {
        existing->m_width = width;
        existing->m_height = height;
        existing->fit();
        return;
    }
    (new TextWidth(widget, width, height))->fit();
}

void TextWidth::fixWidth(QWidget *widget, int width)
{
    fixSize(widget, width, -1);
}

void TextWidth::fit()
{
    m_widget->ensurePolished();
    if (m_height < 0)
        m_widget->setFixedWidth(qMax(m_width, m_widget->minimumSizeHint().width()));
    else
        m_widget->setFixedSize(qMax(m_width, m_widget->sizeHint().width()), m_height);
}

bool TextWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
