/*
 * Keeps pieces and values in parallel order, because bindTo() binds by position: the placeholders
 * must appear in the text in the order their values were added.
 */
#include "SqlCondition.h"

#include <QSqlQuery>

void SqlCondition::add(const QString &piece, const QVariantList &values)
{
    m_pieces.append(piece);
    m_values.append(values);
}

void SqlCondition::addGroup(const SqlCondition &group, const QString &op)
{
    if (group.isEmpty())
        return;
    // The parentheses keep an "or" group whole inside an "and": a and (b or c).
    add(QLatin1Char('(') + group.joined(op) + QLatin1Char(')'), group.m_values);
}

QString SqlCondition::joined(const QString &op) const
{
    if (m_pieces.isEmpty())
        return QStringLiteral("1");
    return m_pieces.join(QLatin1Char(' ') + op + QLatin1Char(' '));
}

QString SqlCondition::where() const
{
    return m_pieces.isEmpty() ? QString() : QStringLiteral(" where ") + joined();
}

void SqlCondition::bindTo(QSqlQuery &query) const
{
    for (const QVariant &value : m_values)
        query.addBindValue(value);
}
