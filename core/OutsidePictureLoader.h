#pragma once

#include "OutsidePicture.h"

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

// Decodes pictures from outside on a worker thread, through the one check,
// for pictures whose decode may take longer than the thread that shows them
// can wait (maps, shown whole), or that come too often for it (event cards).
// A request replaces the one before it: only
// the result of the latest request is delivered, so a picture replaced while
// it was decoding is never shown.
class OutsidePictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit OutsidePictureLoader(QObject *parent = nullptr);
    ~OutsidePictureLoader() override;

    // Decodes path no larger than shown (when valid). With keepImage false
    // the picture is only checked and loaded() carries a null image.
    void load(const QString &path, const QSize &shown = QSize(), bool keepImage = true);
    // How later requests decode; by default kept in aspect, at any pace (a
    // picture an operator chose and waits for).
    void setDecoding(Qt::AspectRatioMode fit, OutsidePicture::Pace pace);
    // The pending request's result is dropped.
    void cancel();
    bool isLoading() const { return m_loading; }
    QString pendingPath() const { return m_loading ? m_path : QString(); }

signals:
    void loaded(const QString &path, OutsidePicture::Check check, const QImage &image);

private:
    // The latest request, shared with the workers: one replaced before its
    // worker started is not decoded at all.
    std::shared_ptr<std::atomic<quint64>> m_latest;
    quint64 m_request = 0;
    bool m_loading = false;
    QString m_path;
    Qt::AspectRatioMode m_fit = Qt::KeepAspectRatio;
    OutsidePicture::Pace m_pace = OutsidePicture::AnyTime;
};

Q_DECLARE_METATYPE(OutsidePicture::Check)
