#include "OutsidePictureLoader.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

struct Decoded
{
    OutsidePicture::Check check = OutsidePicture::NotAPicture;
    QImage image;
};

} // namespace

OutsidePictureLoader::OutsidePictureLoader(QObject *parent)
    : QObject(parent)
    , m_latest(std::make_shared<std::atomic<quint64>>(0))
{
    qRegisterMetaType<OutsidePicture::Check>("OutsidePicture::Check");
}

// A decode still running finishes on its worker; its watcher goes with this
// object, so nothing is delivered.
OutsidePictureLoader::~OutsidePictureLoader()
{
    cancel();
}

void OutsidePictureLoader::load(const QString &path, const QSize &shown, bool keepImage)
{
    const quint64 request = ++m_request;
    m_latest->store(request);
    m_loading = true;
    m_path = path;
    auto *watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, request, path]() {
        const Decoded decoded = watcher->result();
        watcher->deleteLater();
        if (request != m_request)
            return;
        m_loading = false;
        emit loaded(path, decoded.check, decoded.image);
    });
    watcher->setFuture(QtConcurrent::run([path, shown, keepImage, request, latest = m_latest, fit = m_fit,
                                          pace = m_pace]() {
        Decoded decoded;
        if (latest->load() != request)
            return decoded;
        decoded.check = OutsidePicture::decode(path, keepImage ? &decoded.image : nullptr, shown, fit, pace);
        return decoded;
    }));
}

void OutsidePictureLoader::setDecoding(Qt::AspectRatioMode fit, OutsidePicture::Pace pace)
{
    m_fit = fit;
    m_pace = pace;
}

void OutsidePictureLoader::cancel()
{
    m_latest->store(++m_request);
    m_loading = false;
}
