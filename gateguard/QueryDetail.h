#pragma once

#include "ShadowPop.h"

#include <QList>
#include <QPoint>

class CPicLabel;
class QLabel;
struct KpxRecordInfo;

// The pictures of one pass record: what the terminal saw, and up to three of
// the person's registered faces with the person's name and IC number.
class QueryDetail : public ShadowPop
{
    Q_OBJECT
public:
    static constexpr int kFacesShown = 3;

    explicit QueryDetail(QWidget *parent = nullptr);
    ~QueryDetail() override;

    void setRecord(int deviceId, const KpxRecordInfo *record);

    CPicLabel *passPicture() const { return m_pass; }
    QList<CPicLabel *> facePictures() const { return m_faces; }
    QString nameText() const;
    QString icNumberText() const;

private:
    CPicLabel *m_pass;
    QList<CPicLabel *> m_faces;
    QLabel *m_name;
    QLabel *m_icNumber;
};
