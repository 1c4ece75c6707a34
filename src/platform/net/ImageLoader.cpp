/*
 * Serves pictures from memory, then disk, then the network, with one download per address however
 * many callers wait for it. A load takes a fresh token for its owner and slot; a caller that must
 * wait is queued under the address's key, and the finished download serves the waiters whose token
 * is still current. Replacing or cancelling a load therefore touches only the table of tokens,
 * while the download runs on.
 */
#include "platform/net/ImageLoader.h"

#include "platform/core/AppHome.h"
#include "platform/net/HttpRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {
// Memory cache size in kilobytes.
constexpr int memoryLimitKb = 64 * 1024;
} // namespace

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader(QObject *parent)
    : QObject(parent)
    , m_memory(memoryLimitKb)
{
}

void ImageLoader::load(QObject *owner, const QUrl &url, Completion completion, int slot)
{
    // Claimed before the address is looked at, so that even an empty address or a cached picture
    // supersedes an earlier load still under way.
    const quint64 token = claim(owner, slot);
    const auto done = [&](const QImage &image) {
        if (owner)
            m_current.remove({owner, slot});
        if (completion)
            completion(image);
    };
    if (url.isEmpty() || !url.isValid()) {
        done({});
        return;
    }
    if (const QImage cached = cachedImage(url); !cached.isNull()) {
        done(cached);
        return;
    }
    const QString key = cacheKey(url);
    // Asked before the next line, whose operator[] creates the entry: only the first waiter for a
    // key starts a request.
    const bool fetching = m_downloads.contains(key);
    m_downloads[key].append({owner, owner != nullptr, slot, token, std::move(completion)});
    if (!fetching)
        download(url);
}

void ImageLoader::cancel(QObject *owner, int slot)
{
    m_current.remove({owner, slot});
}

quint64 ImageLoader::claim(QObject *owner, int slot)
{
    if (!owner)
        return 0;
    // One connection per owner, however many loads it makes. The claims go with the owner, so a
    // later object at the same address inherits none.
    if (!m_watched.contains(owner)) {
        m_watched.insert(owner);
        connect(owner, &QObject::destroyed, this, [this, owner] {
            m_watched.remove(owner);
            m_current.removeIf([owner](const auto &entry) { return entry.key().first == owner; });
        });
    }
    // Tokens start at 1, so none equals the 0 that finishDownload() looks up for a slot without a
    // claim.
    const quint64 token = ++m_nextToken;
    m_current.insert({owner, slot}, token);
    return token;
}

void ImageLoader::download(const QUrl &url)
{
    const QString key = cacheKey(url);
    auto *request = new HttpRequest(url);
    request->setTimeOutSeconds(timeOutSeconds);
    // The request outlives a loader that goes away first.
    const QPointer<ImageLoader> loader(this);
    request->setCompletionBlock([loader, key](const HttpRequest &reply) {
        if (loader)
            loader->store(key, reply);
    });
    request->setFailedBlock([loader, key](const HttpRequest &) {
        if (loader)
            loader->finishDownload(key, {});
    });
    request->startAsynchronous();
}

void ImageLoader::store(const QString &key, const HttpRequest &reply)
{
    const int status = reply.responseStatusCode();
    QImage image;
    if (status >= 200 && status < 300)
        image = QImage::fromData(reply.responseData());
    // Only bytes that decode to a picture are kept, so an error page sent with status 200 is not
    // cached.
    if (!image.isNull()) {
        remember(key, image);
        QDir().mkpath(diskCachePath());
        QSaveFile file(diskFile(key));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reply.responseData());
            file.commit();
        }
    }
    finishDownload(key, image);
}

void ImageLoader::finishDownload(const QString &key, const QImage &image)
{
    // Taken out before any completion runs, so that a completion that loads a failed address again
    // starts a new request instead of joining a list already being served.
    const QList<Waiter> waiters = m_downloads.take(key);
    for (const Waiter &waiter : waiters) {
        if (waiter.owned) {
            const Key slot{waiter.owner.data(), waiter.slot};
            if (!waiter.owner || m_current.value(slot) != waiter.token)
                continue;
            m_current.remove(slot);
        }
        if (waiter.completion)
            waiter.completion(image);
    }
}

QImage ImageLoader::cachedImage(const QUrl &url)
{
    const QString key = cacheKey(url);
    if (const QImage *image = m_memory.object(key))
        return *image;
    QImage image(diskFile(key));
    if (!image.isNull())
        remember(key, image);
    return image;
}

void ImageLoader::remember(const QString &key, const QImage &image)
{
    // The cost is in kilobytes, at least 1: a 100 by 100 picture of 4 bytes a pixel has 40000
    // bytes and costs 39. The cache owns the copy and drops at once one that exceeds its whole
    // limit.
    m_memory.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

void ImageLoader::clearMemory()
{
    m_memory.clear();
}

void ImageLoader::clearDisk()
{
    QDir(diskCachePath()).removeRecursively();
}

QString ImageLoader::diskCachePath()
{
    return AppHome::cachesPath() + QStringLiteral("/RemoteImages");
}

qint64 ImageLoader::diskSize() const
{
    qint64 total = 0;
    QDirIterator it(diskCachePath(), QDir::Files);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

int ImageLoader::diskCount() const
{
    return int(QDir(diskCachePath()).entryList(QDir::Files).size());
}

QString ImageLoader::cacheKey(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QString ImageLoader::diskFile(const QString &key)
{
    // The digest turns an address of any length, slashes included, into a file name of 32 hex
    // digits.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
    return diskCachePath() + QLatin1Char('/') + QString::fromLatin1(digest);
}

} // namespace platform
