/*
 * Groups match records by person and shows one tile per group. setResults() fills m_groups by
 * person id and m_order with the display order; the page bar counts persons, not records, and
 * buildPage() reads a slice of m_order. A clicked tile's key leads back to its group, which goes
 * out with signalShowDetail().
 */
#include "CFaceHistoryPicShow.h"

#include "CFaceManager.h"
#include "CPicLabel.h"
#include "PageBar.h"
#include "FaceText.h"

#include <algorithm>

CFaceHistoryPicShow::CFaceHistoryPicShow(QWidget *parent)
    : FaceTileView(parent)
{
    connect(pageBar(), &PageBar::clearPage, this, [this] { removeTiles(); });
    connect(pageBar(), &PageBar::buildPage, this, &CFaceHistoryPicShow::buildPage);
}

CFaceHistoryPicShow::~CFaceHistoryPicShow() = default;

void CFaceHistoryPicShow::setResults(int deviceId, const KORNET_FACE_RESULT *records, int count)
{
    clearResults();
    if (!records || count <= 0)
        return;
    m_deviceId = deviceId;
    for (int i = 0; i < count; ++i)
        m_groups[FaceText::id(records[i].szPersonId)].append(records[i]);
    m_order = m_groups.keys();   // ascending person id
    // Larger groups come first, and the stable sort keeps ids ascending among equals: A with 2
    // records, B with 5 and C with 2 give B, A, C.
    std::stable_sort(m_order.begin(), m_order.end(), [this](const QString &a, const QString &b) {
        return m_groups.value(a).size() > m_groups.value(b).size();
    });
    pageBar()->setTotal(m_order.size());
    pageBar()->showPage(1, true);
}

void CFaceHistoryPicShow::clearResults()
{
    removeTiles();
    m_groups.clear();
    m_order.clear();
    pageBar()->setTotal(0);
    pageBar()->reset();
}

void CFaceHistoryPicShow::onClickedChangePage()
{
    pageBar()->onClickedChangePage();
}

void CFaceHistoryPicShow::buildPage(int first, int last)
{
    for (int i = first; i < last; ++i) {
        const QString &personId = m_order.at(i);
        const QList<KORNET_FACE_RESULT> &group = m_groups[personId];
        CPicLabel *tile = addTile(i - first, personId, 30);
        connect(tile, &CPicLabel::clicked, this, &CFaceHistoryPicShow::onClickedLabel);
        QString path;
        // A group comes into being when its first record is appended, so first() has an element.
        const KORNET_FACE_RESULT &head = group.first();
        // A free slot skips the library lookup. The path is cleared in case a failed lookup wrote
        // to it, so the tile gets an empty one.
        if (FaceText::isFreeSlot(head.stFace)
            || !CFaceManager::instance()->getFaceLibPicture(m_deviceId, &head.stFace, &path, false))
            path.clear();
        tile->setPicture(path, QString::number(m_deviceId));
        tile->setText(FaceText::gbk(head.szPersonName) + QLatin1Char(' ') + tr("(%1 times)").arg(group.size()));
        tile->show();
    }
}

void CFaceHistoryPicShow::onClickedLabel(QString str)
{
    // constFind() keeps an unknown key from creating an empty group, as operator[] would.
    const auto group = m_groups.constFind(str);
    if (group != m_groups.constEnd())
        emit signalShowDetail(*group);
}
