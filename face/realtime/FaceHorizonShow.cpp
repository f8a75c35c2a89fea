/*
 * Turns queued face alarms into captioned thumbnails in a row. addDetectedFace() only queues;
 * build() later fills a new label, or the oldest one once 100 exist, and puts it at the right end.
 * m_faces keeps the order of the layout, so its size is also the index just before the closing
 * stretch. m_autoScroll holds the strip at its newest end except while the right-click menu is
 * open.
 */
#include "FaceHorizonShow.h"

#include "CDevManager.h"
#include "CPicLabel.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "FacePanelStyle.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

FaceHorizonShow::FaceHorizonShow(QWidget *parent)
    : FaceAlarmPanel(tr("Face Detection"), false, kMaxFaces, parent)
{
    connect(scrollBar(), &QScrollBar::rangeChanged, this, &FaceHorizonShow::slotScrollChanged);
}

FaceHorizonShow::~FaceHorizonShow() = default;

void FaceHorizonShow::addDetectedFace(const DEVICENOTICE *notice)
{
    if (notice)
        addDetectedFace(FaceAlarmEntry::fromNotice(*notice));
}

void FaceHorizonShow::addDetectedFace(const FaceAlarmEntry &alarm)
{
    enqueue(alarm);
}

void FaceHorizonShow::build(const FaceAlarmEntry &alarm)
{
    CPicLabel *face = nullptr;
    if (m_faces.size() >= kMaxFaces) {
        face = m_faces.takeFirst();
        innerLayout()->removeWidget(face);
    } else {
        face = new CPicLabel(inner());
        face->setCaptionFont(FacePanelStyle::font(10));
        // Connected once, at creation: a reused label keeps its connection, and a second one would
        // run the slot twice for one click.
        connect(face, &CPicLabel::rightClicked, this, &FaceHorizonShow::slotPiclabelClicked);
    }
    face->setUserText(alarm.picturePath);
    face->setExpandText(alarm.devId);
    const int h = scrollArea()->height();
    face->setFixedSize(h * 3 / 4, h);
    face->setDecodeLimit(decodeLimit(face->size()));
    face->setPicture(alarm.picturePath, alarm.devId);
    DeviceDBInfo device;
    QString caption = CDevManager::instance()->GetDevice(alarm.devId.toInt(), &device) ? device.name : QString();
    caption += QStringLiteral("\r\n");
    // In "yyyy-MM-dd hh:mm:ss" the space is at index 10, so date and time get a line each below
    // the device name.
    const int space = alarm.alarmTime.indexOf(QLatin1Char(' '));
    if (space >= 1)
        caption += alarm.alarmTime.left(space) + QStringLiteral("\r\n") + alarm.alarmTime.mid(space + 1);
    else
        caption += alarm.alarmTime;
    face->setText(caption);
    innerLayout()->insertWidget(m_faces.size(), face);
    face->show();
    m_faces.append(face);
    // Swapping one thumbnail for another of equal size leaves the scroll range as it was, so
    // rangeChanged does not come and the strip is moved here.
    if (m_faces.size() >= kMaxFaces && m_autoScroll)
        scrollBar()->setValue(scrollBar()->maximum());
}

void FaceHorizonShow::slotScrollChanged(int, int max)
{
    if (m_autoScroll)
        scrollBar()->setValue(max);
}

void FaceHorizonShow::slotPiclabelClicked(QString picturePath, QString deviceId)
{
    QMenu menu(this);
    QAction *add = menu.addAction(tr("Add New Person"));
    QAction *supplement = menu.addAction(tr("Library Supplement"));
    m_autoScroll = false;
    m_menu = &menu;
    // exec() runs its own event loop, so alarms can be built and labels reused meanwhile; the slot
    // works on its own copies of both texts. A dismissed menu returns null, and no signal goes
    // out.
    QAction *chosen = menu.exec(QCursor::pos());
    m_menu = nullptr;
    m_autoScroll = true;
    if (chosen == add)
        emit signalAddPerson(picturePath, deviceId);
    else if (chosen == supplement)
        emit signalLibSupplement(picturePath, deviceId);
}

void FaceHorizonShow::resizeEvent(QResizeEvent *event)
{
    FaceAlarmPanel::resizeEvent(event);
    const int h = scrollArea()->height();
    for (CPicLabel *face : qAsConst(m_faces)) {
        face->setFixedSize(h * 4 / 3, h - 10);
        // A thumbnail made while the strip was low is read again for its new
        // size rather than stretched.
        face->setDecodeLimit(decodeLimit(face->size()));
    }
}

// A 90 x 120 thumbnail gives a limit of 120 x 160.
QSize FaceHorizonShow::decodeLimit(const QSize &thumbnail)
{
    // A third over the thumbnail's size.
    return thumbnail * 4 / 3;
}
