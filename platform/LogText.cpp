/*
 * Escapes text for the log in a single pass that both public functions share. The quoted form
 * differs only in its surrounding quotes and in escaping quotes inside.
 */
#include "LogText.h"

namespace {

// Characters that could end a line, hide what follows, or pass for an escape.
bool needsEscape(uint code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void appendEscaped(QString &out, const QString &text, bool quoted)
{
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        uint code = c.unicode();
        int units = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        // Escaping the backslash keeps a typed \n, which becomes \\n, distinct from a real line
        // end, which becomes \n.
        if (code == '\\' || (quoted && code == '"'))
            out += QLatin1Char('\\') + c;
        else if (code == '\n')
            out += QLatin1String("\\n");
        else if (code == '\r')
            out += QLatin1String("\\r");
        else if (code == '\t')
            out += QLatin1String("\\t");
        else if (needsEscape(code))
            out += QStringLiteral("\\u{%1}").arg(code, 0, 16);
        else
            out += text.midRef(i, units);
        i += units;
    }
}

} // namespace

QString logEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text, false);
    return out;
}

QString logQuoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    appendEscaped(out, text, true);
    out += QLatin1Char('"');
    return out;
}
