#include "TvWallSourceBindTable.h"

#include "DecoderWndBindInfo.h"

#include <QtGlobal>

#include <cstring>

TvWallSourceBindTable::TvWallSourceBindTable(QWidget *parent)
    : QTableWidget(0, 6, parent)
    , m_bind(new DecoderWndBindInfo())
{
    setHorizontalHeaderLabels({tr("Index"), tr("Window"), tr("Name"), tr("Time(S)"), tr("Stream Type"),
                               tr("Operate")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TvWallSourceBindTable::~TvWallSourceBindTable()
{
    // The record names devices with their passwords.
    std::memset(static_cast<void *>(m_bind), 0, sizeof(DecoderWndBindInfo));
    delete m_bind;
}

void TvWallSourceBindTable::setBindData(const DecoderWndBindInfo *bind)
{
    if (bind)
        std::memcpy(static_cast<void *>(m_bind), bind, sizeof(DecoderWndBindInfo));
    rebuildRows();
}

void TvWallSourceBindTable::rebuildRows()
{
    setRowCount(0);
    const int count = qBound(0, int(m_bind->nSourceCount), int(DecoderWndBindInfo::kMaxSources));
    for (int i = 0; i < count; ++i) {
        const DecoderSourceEntry &source = m_bind->sources[i];
        insertRow(i);
        const QString name = QStringLiteral("%1:%2")
                                 .arg(QString::fromLatin1(source.szAddress, int(qstrnlen(source.szAddress, sizeof source.szAddress))))
                                 .arg(source.nChannel + 1);
        const QStringList cells{QString::number(i + 1), QString::number(m_bind->nWindowNo), name,
                                QString::number(source.nDwellSecs),
                                source.nStreamType == 0 ? tr("Main") : tr("Sub"), QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(Qt::AlignCenter);
            setItem(i, c, item);
        }
    }
}
