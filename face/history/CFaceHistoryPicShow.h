#pragma once

#include "FaceTileView.h"
#include "KORNET_FACE_RESULT.h"

#include <QMap>
#include <QStringList>

// The picture view of the face history: one tile per matched person with
// the registered face and how often the person was matched, the largest
// groups first. A click on a tile shows that person's records.
class CFaceHistoryPicShow : public FaceTileView
{
    Q_OBJECT
public:
    explicit CFaceHistoryPicShow(QWidget *parent = nullptr);
    ~CFaceHistoryPicShow() override;

    void setResults(int deviceId, const KORNET_FACE_RESULT *records, int count);
    void clearResults();
    const QStringList &groupOrder() const { return m_order; }

signals:
    void signalShowDetail(QList<KORNET_FACE_RESULT> info);

public slots:
    void onClickedChangePage();
    void onClickedLabel(QString str);

private:
    void buildPage(int first, int last);

    int m_deviceId = 0;
    QMap<QString, QList<KORNET_FACE_RESULT>> m_groups;
    QStringList m_order;
};
