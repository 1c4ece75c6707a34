#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>

namespace platform {

class HttpRequest;

// Fetches remote pictures for views, through a memory cache and a disk cache under Caches.
// Loads are made for an owner (the view) and a slot (one per button state, say): a new load
// for the same owner and slot replaces the old one, so a late earlier reply never lands. A
// picture found in a cache is handed over before load() returns; a fetched one later, on the
// main thread. A null image means there was no address or the fetch failed: the caller keeps
// its placeholder. An owner that is destroyed is simply forgotten; a load without an owner is
// never replaced.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage &image)>;

    static constexpr double timeOutSeconds = 15.0;

    static ImageLoader &shared();

    explicit ImageLoader(QObject *parent = nullptr);

    void load(QObject *owner, const QUrl &url, Completion completion, int slot = 0);
    // Forgets the owner's pending load in the slot; its picture is still cached when it comes.
    void cancel(QObject *owner, int slot = 0);

    // From memory, else from disk; null when neither holds the address.
    QImage cachedImage(const QUrl &url);
    void clearMemory();
    void clearDisk();
    // Under the current app home, so that it follows a change of home.
    static QString diskCachePath();
    qint64 diskSize() const;
    int diskCount() const;
    int downloadCount() const { return int(m_downloads.size()); }

private:
    using Key = QPair<QObject *, int>;
    struct Waiter
    {
        QPointer<QObject> owner;
        bool owned = false;
        int slot = 0;
        quint64 token = 0;
        Completion completion;
    };

    quint64 claim(QObject *owner, int slot);
    void download(const QUrl &url);
    void store(const QString &key, const HttpRequest &reply);
    void finishDownload(const QString &key, const QImage &image);
    void remember(const QString &key, const QImage &image);
    static QString cacheKey(const QUrl &url);
    static QString diskFile(const QString &key);

    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_downloads;
    QHash<Key, quint64> m_current;
    QSet<QObject *> m_watched;
    quint64 m_nextToken = 0;
};

} // namespace platform
