#pragma once

#include "shell/SplashEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {
class HttpQueue;
class HttpRequest;
}

// Fetches the splash pictures from splash.do and keeps the first three as splash00.png to
// splash02.png in the splash-picture folder, under the splash stamp. Copies share one
// download queue.
class SplashService
{
public:
    static constexpr double timeOutSeconds = 7.0;
    using Success = std::function<void(const QString &reply)>;
    using Step = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The splash pictures' stamp in FLAGS.
    static inline const QString flagResourceId = QStringLiteral("5");
    static constexpr int maxConcurrentDownloads = 4;
    static constexpr int storedPictures = 3;

    SplashService();

    // Posts params["flag"] to params["url"]; either step may be empty.
    void requestSplashPic(const QVariantMap &params, Success success, Failed failed);
    // Reads the reply's pictures and stamp and downloads the pictures when the stamp is new or
    // changed. done runs once nothing more will be written for this reply.
    void takeSplashPic(const QString &reply, Step done);
    // Downloads the pictures, at most four at once; done runs when every download has ended.
    void requestImageData(const QList<SplashEntity> &pics, Step done);

    // The file a picture of that index is kept in, or empty for indexes not kept.
    static QString pictureFile(int index);
    static QList<SplashEntity> picsFrom(const QVariantList &pics);

private:
    platform::HttpQueue *queue();
    static void requestDone(const platform::HttpRequest &request);
    static void requestWentWrong(const platform::HttpRequest &request);

    std::shared_ptr<QPointer<platform::HttpQueue>> m_queue;
};
