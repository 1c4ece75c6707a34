#pragma once

#include "shell/SplashEntity.h"
#include "shell/SplashReply.h"
#include "util/Failure.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QObject>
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
    using Success = std::function<void(const SplashReply &reply)>;
    using Step = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The splash pictures' stamp in FLAGS.
    static inline const QString flagResourceId = QStringLiteral("5");
    static constexpr int maxConcurrentDownloads = 4;
    static constexpr int storedPictures = 3;

    // The request goes with the owner: once it is gone, neither step runs. The downloads of a
    // taken reply belong to the application, so that pictures never end half written.
    explicit SplashService(QObject *owner);

    // Posts params["flag"] to params["url"]; either step may be empty. A refusal, an empty body
    // or a reply that does not parse fails, as a failed request does.
    void requestSplashPic(const QVariantMap &params, Success success, Failed failed);
    // Downloads the reply's pictures when its stamp is new or changed, and keeps the stamp.
    // done runs once nothing more will be written for this reply.
    void takeSplashPic(const SplashReply &reply, Step done);
    // Downloads the pictures, at most four at once; done runs when every download has ended.
    void requestImageData(const QList<SplashEntity> &pics, Step done);

    // The file a picture of that index is kept in, or empty for indexes not kept.
    static QString pictureFile(int index);

private:
    platform::HttpQueue *queue();
    static void requestDone(const platform::HttpRequest &request);
    static void requestWentWrong(const platform::HttpRequest &request);

    QObject *m_owner;
    std::shared_ptr<QPointer<platform::HttpQueue>> m_queue;
};
