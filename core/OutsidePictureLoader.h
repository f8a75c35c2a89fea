#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

class QThreadPool;

// Decodes pictures from outside on the picture workers, the only place they
// are decoded. A request replaces the one before it: only the result of the
// latest request is delivered, so a picture replaced while it was decoding
// is never shown, and one replaced, cancelled or left by a destroyed loader
// before a worker took it is dropped from the queue, never decoded; one a
// worker runs stops at its next check. Workers take the requests of loaders
// an operator waits for first, and their memory waits go first too. Heavy
// decodes (DecodeMemory::isHeavy) take at most all workers but one, so that
// a card's light picture always finds one, and a device's heavy pictures at
// most one worker at a time; a heavy decode waiting for its turn lends its
// worker to the others meanwhile.
class OutsidePictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit OutsidePictureLoader(QObject *parent = nullptr);
    ~OutsidePictureLoader() override;

    // Decodes the file at path no larger than kept (when valid). With
    // keepImage false the picture is only checked and loaded() carries a
    // null image.
    void load(const QString &path, const QSize &kept = QSize(), bool keepImage = true);
    // The same for bytes a device sent; name comes back as loaded()'s path.
    void loadData(const QByteArray &data, const QString &name, const QSize &kept = QSize());
    // How later requests fit their kept size; kept in aspect by default.
    void setFit(Qt::AspectRatioMode fit);
    // Later requests also deliver the picture as a JPEG of at most maxBytes
    // (0: none), for a device that takes nothing else.
    void setJpegWithin(qint64 maxBytes);
    // Later requests deliver, with a picture that passed, the bytes that were
    // checked: what a caller keeps or copies, never the file read again.
    void setKeepBytes(bool keep);
    // Later requests go before those of loaders nobody waits for: set on
    // the loaders of a dialog, whose operator waits for its picture while
    // the cards of pages keep loading theirs.
    void setWaitedFor(bool waitedFor);
    // Later requests' pictures come from this device (empty, the default:
    // a file an operator picked), so that its heavy pictures are decoded
    // one after the other.
    void setDevice(const QString &device);
    // The pending request's result is dropped.
    void cancel();
    bool isLoading() const { return m_loading; }

    // The threads every loader decodes on.
    static QThreadPool *workers();
    // How many heavy decodes wait for their turn on a worker now.
    static int heavyWaiting();

signals:
    void loaded(const QString &path, OutsidePicture::Check check, const QImage &image, const QByteArray &jpeg,
                const QByteArray &bytes);

private:
    void start(OutsidePicture::Request request, const QString &path);
    void dropQueued();
    // The decode of the request before, if a worker runs it, stops at its
    // next check: its result would be dropped.
    void stopRunning();

    quint64 m_request = 0;
    // The request waiting in the workers' queue, if any.
    quint64 m_queued = 0;
    bool m_waitedFor = false;
    QString m_device;
    bool m_loading = false;
    QString m_path;
    Qt::AspectRatioMode m_fit = Qt::KeepAspectRatio;
    qint64 m_jpegWithin = 0;
    bool m_keepBytes = false;
    std::shared_ptr<std::atomic<bool>> m_stop;
};

Q_DECLARE_METATYPE(OutsidePicture::Check)
