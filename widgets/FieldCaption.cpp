#include "FieldCaption.h"

#include <QEvent>
#include <QLabel>

namespace {

// Keeps the mark in the room the caption leaves at its left, over its height.
class MarkPlacer : public QObject
{
public:
    MarkPlacer(QLabel *caption, QLabel *mark)
        : QObject(caption)
        , m_mark(mark)
    {
        caption->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto *caption = static_cast<QLabel *>(watched);
            m_mark->setGeometry(caption->contentsRect().left(), 0, caption->indent(), caption->height());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_mark;
};

} // namespace

QString FieldCaption::name(const QString &caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xff1a)))
        text.chop(1);
    return text.trimmed();
}

void FieldCaption::markRequired(QLabel *label)
{
    auto *mark = new QLabel(QStringLiteral("*"), label);
    mark->setObjectName(QStringLiteral("requiredMark"));
    mark->setStyleSheet(QStringLiteral("QLabel{ color:%1; background:transparent; }").arg(QLatin1String(kMarkColour)));
    mark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The indent is counted in the caption's size, so its layout gives the
    // mark room beside the text.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(label->fontMetrics().horizontalAdvance(QLatin1Char('*')) + 3);
    new MarkPlacer(label, mark);
}
