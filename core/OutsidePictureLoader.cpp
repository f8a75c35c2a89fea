#include "OutsidePictureLoader.h"

#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

// Apart from the global pool, so that pictures never wait for other work
// and other work never waits for pictures. Each decode ends within its
// budget, so a few threads keep up with a stream of pictures.
Q_GLOBAL_STATIC(QThreadPool, g_workers)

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

QThreadPool *OutsidePictureLoader::workers()
{
    static const bool sized = [] {
        g_workers->setMaxThreadCount(qBound(2, QThread::idealThreadCount() / 2, 4));
        return true;
    }();
    Q_UNUSED(sized)
    return g_workers;
}

void OutsidePictureLoader::load(const QString &path, const QSize &kept, bool keepImage)
{
    OutsidePicture::Request request;
    request.path = path;
    request.kept = kept;
    request.keepImage = keepImage;
    start(std::move(request), path);
}

void OutsidePictureLoader::loadData(const QByteArray &data, const QString &name, const QSize &kept)
{
    OutsidePicture::Request request;
    request.data = data;
    request.kept = kept;
    start(std::move(request), name);
}

void OutsidePictureLoader::start(OutsidePicture::Request request, const QString &path)
{
    request.fit = m_fit;
    request.jpegWithin = m_jpegWithin;
    request.keepBytes = m_keepBytes;
    const quint64 id = ++m_request;
    m_latest->store(id);
    m_loading = true;
    m_path = path;
    auto *watcher = new QFutureWatcher<OutsidePicture::Result>(this);
    connect(watcher, &QFutureWatcher<OutsidePicture::Result>::finished, this, [this, watcher, id, path]() {
        const OutsidePicture::Result result = watcher->result();
        watcher->deleteLater();
        if (id != m_request)
            return;
        m_loading = false;
        emit loaded(path, result.check, result.image, result.jpeg, result.bytes);
    });
    watcher->setFuture(QtConcurrent::run(workers(), [request = std::move(request), id, latest = m_latest]() {
        if (latest->load() != id)
            return OutsidePicture::Result();
        return OutsidePicture::decode(request);
    }));
}

void OutsidePictureLoader::setFit(Qt::AspectRatioMode fit)
{
    m_fit = fit;
}

void OutsidePictureLoader::setJpegWithin(qint64 maxBytes)
{
    m_jpegWithin = maxBytes;
}

void OutsidePictureLoader::setKeepBytes(bool keep)
{
    m_keepBytes = keep;
}

void OutsidePictureLoader::cancel()
{
    m_latest->store(++m_request);
    m_loading = false;
}
