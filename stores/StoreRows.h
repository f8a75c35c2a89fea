#pragma once

#include <QSqlQuery>

#include <vector>

// Reads every row of an executed query into a new array of records, each
// filled by read(query, record). No rows: no array, count 0.
template <class T, class Read>
int readRows(QSqlQuery &query, T *&array, int &count, Read read)
{
    std::vector<T> rows;
    while (query.next()) {
        rows.emplace_back();
        read(query, rows.back());
    }
    count = int(rows.size());
    if (rows.empty())
        return 0;
    array = new T[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i)
        array[i] = rows[i];
    return count;
}
