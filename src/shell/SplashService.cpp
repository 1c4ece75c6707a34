#include "shell/SplashService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpQueue.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"
#include "util/Console.h"
#include "util/CacheMerge.h"
#include "util/GuideLocalStorage.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

using platform::Values;

SplashService::SplashService(QObject *owner)
    : m_owner(owner)
    , m_queue(std::make_shared<QPointer<platform::HttpQueue>>())
{
}

void SplashService::requestSplashPic(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(Values::textOf(params, QStringLiteral("url")), m_owner);
    request->setPostValue(QStringLiteral("flag"), Values::textOf(params, QStringLiteral("flag")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &reply) { PortalReply::handOn(SplashReply::read(reply), success, failed); },
        failed);
}

void SplashService::takeSplashPic(const SplashReply &reply, Step done)
{
    const FlagEntity stamp = FlagEntity::of(FlagKind::SplashPictures, flagResourceId, reply.flag);
    // The stamp is all that is cached: the pictures are files, fetched when it is new.
    if (CacheMerge::merge(stamp, {}, {}) != CacheMerge::Outcome::Stored) {
        if (done)
            done();
        return;
    }
    requestImageData(reply.pics, std::move(done));
}

void SplashService::requestImageData(const QList<SplashEntity> &pics, Step done)
{
    platform::HttpQueue *downloads = queue();
    downloads->setQueueDidFinish([downloads = QPointer<platform::HttpQueue>(downloads), done = std::move(done)] {
        // The queue goes once it has run dry; a later call makes a new one.
        if (downloads)
            downloads->deleteLater();
        if (done)
            done();
    });
    for (int index = 0; index < pics.size(); ++index) {
        auto *request = new platform::HttpRequest(QUrl(platform::UrlEscaping::addPercentEscapes(pics.at(index).pic)));
        request->setTag(index);
        downloads->addOperation(request);
    }
    downloads->go();
}

QString SplashService::pictureFile(int index)
{
    if (index < 0 || index >= storedPictures)
        return {};
    return GuideLocalStorage().splashImagePath() + QStringLiteral("/splash%1.png").arg(index, 2, 10, QLatin1Char('0'));
}

platform::HttpQueue *SplashService::queue()
{
    if (!*m_queue) {
        auto *made = new platform::HttpQueue(QCoreApplication::instance());
        made->setMaxConcurrentOperationCount(maxConcurrentDownloads);
        made->setRequestDidFinish(&SplashService::requestDone);
        made->setRequestDidFail(&SplashService::requestWentWrong);
        *m_queue = made;
    }
    return *m_queue;
}

void SplashService::requestDone(const platform::HttpRequest &request)
{
    // A server's error page is no picture.
    if (request.responseStatusCode() < 200 || request.responseStatusCode() >= 300) {
        Console::write(QStringLiteral("HTTP %1 %2").arg(request.responseStatusCode()).arg(platform::HttpRequest::loggedAddress(request.url())));
        return;
    }
    const QString path = pictureFile(request.tag());
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(request.responseData()) != request.responseData().size())
        Console::write(file.errorString());
}

void SplashService::requestWentWrong(const platform::HttpRequest &request)
{
    Console::write(request.error());
}
