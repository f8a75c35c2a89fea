/*
 * Shows one pass record in a fixed-size dialog: its picture, the person's name and IC number, and
 * a row of the person's face pictures. The constructor builds the empty labels, and setRecord then
 * fills them by asking the terminal through CGateGuardManager for the picture, the person and the
 * faces in turn.
 */
#include "QueryDetail.h"

#include "CGateGuardManager.h"
#include "CPicLabel.h"
#include "FerolaSDK.h"
#include "FramelessDrag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCodec>
#include <QVBoxLayout>

#include <cstring>

QueryDetail::QueryDetail(QWidget *parent)
    : ShadowPop(parent, true)
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setTitle(tr("Person Detail"));
    setFixedSize(500, 400);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    m_pass = new CPicLabel(this);
    m_pass->setFixedSize(160, 150);
    m_pass->setPicture(QString());
    m_name = new QLabel(this);
    m_icNumber = new QLabel(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    const QList<QPair<QString, QLabel *>> rows = {{tr("Person Name: "), m_name}, {tr("IC Number: "), m_icNumber}};
    for (int r = 0; r < rows.size(); ++r) {
        auto *caption = new QLabel(rows[r].first, this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Plain text keeps QLabel from reading a name that contains markup, such as <b>, as
        // formatting.
        rows[r].second->setTextFormat(Qt::PlainText);
        rows[r].second->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(caption, r, 0);
        grid->addWidget(rows[r].second, r, 1, 1, 2);
    }
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->setContentsMargins(0, 40, 0, 10);
    top->addWidget(m_pass);
    top->addLayout(grid);

    auto *faces = new QHBoxLayout;
    for (int i = 0; i < kFacesShown; ++i) {
        auto *face = new CPicLabel(this);
        face->setFixedSize(160, 150);
        face->setPicture(QString());
        faces->addWidget(face);
        m_faces << face;
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 10);
    layout->addLayout(top);
    layout->addLayout(faces);
}

QueryDetail::~QueryDetail() = default;

// Without a record or a manager nothing changes in the dialog.
void QueryDetail::setRecord(int deviceId, const KpxRecordInfo *record)
{
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!record || !gates)
        return;
    QString path;
    gates->GetAlarmPicture(deviceId, *record, &path, false);
    m_pass->setPicture(path, QString::number(deviceId));

    KpxPersonInfo person;
    // If the person cannot be read, the record's picture is already on show, while the texts and
    // faces stay as they were.
    if (!gates->QueryPerson(deviceId, record->personId, &person))
        return;
    // The length is capped at 128 bytes, so a field without a terminator is not read past that.
    m_name->setText(QString::fromUtf8(person.name, int(qstrnlen(person.name, 128))));
    m_icNumber->setText(QString::fromUtf8(person.icNumber, int(qstrnlen(person.icNumber, 128))));

    KpxFaceInfo faces[kFacesShown + 1];
    int count = 0;
    gates->QueryFaces(deviceId, record->personId, faces, kFacesShown + 1, &count);
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    // The query may return one face more than there are labels; qMin keeps the index within
    // m_faces, and a count left at 0 shows none.
    for (int i = 0; i < qMin(count, kFacesShown); ++i) {
        const QByteArray faceId(faces[i].faceId, int(qstrnlen(faces[i].faceId, 128)));
        QString facePath;
        // If Qt has no GBK codec, Latin-1 turns each byte of the id into one character, so the
        // call still gets an id.
        gates->GetFacePicture(deviceId, gbk ? gbk->toUnicode(faceId) : QString::fromLatin1(faceId),
                              faces[i].pictureRef, &facePath);
        m_faces[i]->setPicture(facePath, QString::number(deviceId));
    }
}

QString QueryDetail::nameText() const
{
    return m_name->text();
}

QString QueryDetail::icNumberText() const
{
    return m_icNumber->text();
}

