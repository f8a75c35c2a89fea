#include "FieldCaption.h"

#include <QLabel>

QString FieldCaption::name(const QString &caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xff1a)))
        text.chop(1);
    return text.trimmed();
}

void FieldCaption::markRequired(QLabel *label)
{
    const QString caption = label->text();
    label->setAccessibleName(caption);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"color:%1\">*</span>%2")
                       .arg(QLatin1String(kMarkColour), caption.toHtmlEscaped()));
}
