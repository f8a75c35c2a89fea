#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

// A where clause assembled from fixed pieces, each with its bound values, so
// that no value ever becomes part of the statement text.
class SqlCondition
{
public:
    void add(const QString &piece, const QVariantList &values = {});
    void add(const QString &piece, const QVariant &value) { add(piece, QVariantList{value}); }
    // Adds the other condition's pieces joined with op ("and", "or") as one
    // parenthesised piece; nothing when it is empty.
    void addGroup(const SqlCondition &group, const QString &op);

    bool isEmpty() const { return m_pieces.isEmpty(); }
    // The pieces joined with op, or an always-true expression when empty.
    QString joined(const QString &op = QStringLiteral("and")) const;
    // " where ..." or an empty text.
    QString where() const;
    QVariantList values() const { return m_values; }
    void bindTo(QSqlQuery &query) const;

private:
    QStringList m_pieces;
    QVariantList m_values;
};
