#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the desktop for a URL scheme
// (QDesktopServices::setUrlHandler(scheme, catcher, "open")) and keeps what
// it was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};
