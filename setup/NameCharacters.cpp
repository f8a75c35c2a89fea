#include "NameCharacters.h"

#include <QRegularExpression>

bool NameCharacters::hasForbidden(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("['\\:;\"\\\\/*?<>|!@#$%^&()]"));
    return text.contains(forbidden);
}
