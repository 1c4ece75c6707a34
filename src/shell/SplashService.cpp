#include "shell/SplashService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpQueue.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"
#include "util/Console.h"
#include "util/CacheMerge.h"
#include "util/GuideLocalStorage.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

using platform::Values;

SplashService::SplashService()
    : m_queue(std::make_shared<QPointer<platform::HttpQueue>>())
{
}

void SplashService::requestSplashPic(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(Values::textOf(params, QStringLiteral("url")));
    request->setPostValue(QStringLiteral("flag"), Values::textOf(params, QStringLiteral("flag")));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}

void SplashService::takeSplashPic(const QString &reply, Step done)
{
    const std::optional<QVariant> parsed = reply.isEmpty() ? std::nullopt : JsonUtil::jsonStringToObject(reply);
    // A refusal or a broken reply must not take the stamp, or the pictures would never come.
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap || parsed->toMap().contains(QStringLiteral("errorCode"))) {
        if (done)
            done();
        return;
    }
    const QVariantMap object = parsed->toMap();
    const QList<SplashEntity> pics = picsFrom(object.value(QStringLiteral("pics")).toList());
    const FlagEntity stamp = FlagEntity::of(FlagKind::SplashPictures, flagResourceId, Values::text(object.value(QStringLiteral("flag"))));
    // The stamp is all that is cached: the pictures are files, fetched when it is new.
    if (CacheMerge::merge(stamp, {}, {}) != CacheMerge::Outcome::Stored) {
        if (done)
            done();
        return;
    }
    requestImageData(pics, std::move(done));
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

QList<SplashEntity> SplashService::picsFrom(const QVariantList &pics)
{
    QList<SplashEntity> entities;
    for (const QVariant &pic : pics) {
        const QVariantMap map = pic.toMap();
        auto field = [&map](const char *key) { return Values::textOf(map, QString::fromLatin1(key)); };
        entities.append({field("text"), field("pic"), field("link")});
    }
    return entities;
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
