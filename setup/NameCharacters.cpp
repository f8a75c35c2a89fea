/*
 * Keeps the refused characters in one string, from which both the test and the text shown to the
 * user are built, so the two cannot drift apart.
 */
#include "NameCharacters.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>

namespace {

const QString &forbiddenCharacters()
{
    static const QString characters = QStringLiteral("':;\"\\/*?<>|!@#$%^&()");
    return characters;
}

} // namespace

bool NameCharacters::hasForbidden(const QString &text)
{
    // Escaped, since a bare backslash or caret can have a meaning of its own inside brackets.
    // "a:b" matches; "a b" and an empty text do not.
    static const QRegularExpression forbidden(QLatin1Char('[')
                                              + QRegularExpression::escape(forbiddenCharacters())
                                              + QLatin1Char(']'));
    return text.contains(forbidden);
}

QString NameCharacters::rule()
{
    QStringList shown;
    for (const QChar c : forbiddenCharacters())
        shown << QString(c);
    return tr("A name may hold letters, digits, spaces and other marks, but none of these: %1")
        .arg(shown.join(QLatin1Char(' ')));
}

void NameCharacters::tellRefused(QLineEdit *field, const QString &refusal)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusal + QLatin1Char('\n') + rule(), field);
}
