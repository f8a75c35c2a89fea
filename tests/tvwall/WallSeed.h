#pragma once

// TV walls written straight into "db_tvwall.db", as the TV-wall wizard
// stores them, and the virtual screens a master decoder reports for them.
// A master wall of rows x cols cells has one virtual screen per cell, "VS-n"
// over the cell (in 1/8192 of the wall), made of the output "OUT-n".

#include "LogicMdlTestControl.h"
#include "TvWallManage.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace WallSeed {

inline bool exec(const QString &sql)
{
    TvWallManage::instance();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    if (q.exec(sql))
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

struct Cell
{
    int left, top, right, bottom;
};

inline Cell cellOf(int n, int rows, int cols)
{
    const int r = (n - 1) / cols;
    const int c = (n - 1) % cols;
    return {c * 8192 / cols, r * 8192 / rows, (c + 1) * 8192 / cols - 1, (r + 1) * 8192 / rows - 1};
}

// A wall of the master decoder: each cell bound to its output and shown as
// its own virtual screen, named as the wall editor names it.
inline void masterWall(int id, const QString &name, int rows, int cols, int master)
{
    exec(QStringLiteral("insert into tvwall values(%1,'%2',%3,%4,%5,1,'',%6)")
             .arg(id).arg(name).arg(rows * cols).arg(rows).arg(cols).arg(master));
    for (int n = 1; n <= rows * cols; ++n) {
        const Cell cell = cellOf(n, rows, cols);
        const int row = id * 100 + n;
        exec(QStringLiteral("insert into decoding values(%1,%2,%3,%4,'OUT-%4',0,%4,%5,%6,'VS-%4')")
                 .arg(row).arg(id).arg(master).arg(n).arg((n - 1) / cols).arg((n - 1) % cols));
        exec(QStringLiteral("insert into virtualScreen values(%1,'virtualscreen_%2','VS-%2',%3,%4,%5,%6,%7,'','')")
                 .arg(row).arg(n).arg(id).arg(cell.left).arg(cell.top).arg(cell.right).arg(cell.bottom));
        exec(QStringLiteral("insert into gridItem(tvSN,row,col,rowSpan,colSpan,indxx,screenID,show) "
                            "values(%1,%2,%3,1,1,%4,'VS-%5',1)")
                 .arg(id).arg((n - 1) / cols).arg((n - 1) % cols).arg(n - 1).arg(n));
    }
}

// A wall without master: cell n is bound to the decoder decoders[n - 1]
// (none for 0).
inline void plainWall(int id, const QString &name, int rows, int cols, const QList<int> &decoders)
{
    exec(QStringLiteral("insert into tvwall values(%1,'%2',%3,%4,%5,1,'',0)")
             .arg(id).arg(name).arg(rows * cols).arg(rows).arg(cols));
    for (int n = 1; n <= decoders.size(); ++n) {
        if (decoders.at(n - 1) > 0)
            exec(QStringLiteral("insert into decoding values(%1,%2,%3,1,'',0,%4,%5,%6,'')")
                     .arg(id * 100 + n).arg(id).arg(decoders.at(n - 1)).arg(n).arg((n - 1) / cols)
                     .arg((n - 1) % cols));
    }
}

// What the master reports for masterWall(rows, cols).
inline QList<LogicMdlTest::DecoderScreen> decoderScreensOf(int rows, int cols)
{
    QList<LogicMdlTest::DecoderScreen> screens;
    for (int n = 1; n <= rows * cols; ++n) {
        const Cell cell = cellOf(n, rows, cols);
        LogicMdlTest::DecoderScreen screen;
        screen.id = "VS-" + QByteArray::number(n);
        screen.left = cell.left;
        screen.top = cell.top;
        screen.right = cell.right;
        screen.bottom = cell.bottom;
        screen.outputs.append({"OUT-" + QByteArray::number(n), cell.left, cell.top, cell.right, cell.bottom});
        screens.append(screen);
    }
    return screens;
}

} // namespace WallSeed
