/*
 * Finds the picture file that a shared article carries and fills in the share itself. find answers
 * from the local store when the picture is there and otherwise downloads it; the body of a good
 * reply goes through storePicture into a file under the store's name, so the next find for that
 * address needs no request. An empty path stands for no picture on each way out, and content turns
 * it into a text share.
 */
#include "reading/SharePicture.h"

#include "columns/PictureSlider.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"
#include "util/Console.h"
#include "util/LocalStorage.h"
#include "util/StringUtil.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTimer>

namespace {

// A picture is what a 2xx reply carries; a server's error page is none.
bool storePicture(const platform::HttpRequest &reply, const QString &path)
{
    const int status = reply.responseStatusCode();
    if (status < 200 || status >= 300 || reply.responseData().isEmpty()) {
        Console::write(QStringLiteral("HTTP %1 %2").arg(status).arg(platform::HttpRequest::loggedAddress(reply.url())));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of the write is not tested here because QSaveFile remembers a failure: commit
    // then returns false and leaves path untouched, so half a picture is never taken for a stored
    // one.
    file.write(reply.responseData());
    return file.commit();
}

} // namespace

void SharePicture::find(const QString &address, QObject *owner, Found found)
{
    // A zero timer runs found from the event loop, after the caller has finished its own work. The
    // context cancels it when the owner is destroyed first; without an owner the application
    // object takes that part.
    QObject *context = owner ? owner : QCoreApplication::instance();
    if (StringUtil::isEmpty(address, true)) {
        QTimer::singleShot(0, context, [found = std::move(found)] { found({}); });
        return;
    }
    const LocalStorage store;
    const QString path = store.getAffix(address);
    if (store.isAffixExist(address)) {
        QTimer::singleShot(0, context, [found = std::move(found), path] { found(path); });
        return;
    }
    // Owned by the owner: the exchange and its callbacks go with it.
    auto *request = new platform::HttpRequest(QUrl(platform::UrlEscaping::addPercentEscapes(address)), owner);
    request->setTimeOutSeconds(timeOutSeconds);
    // path was named from the address as given, before percent escaping. The lookup above uses the
    // same form, so the two must stay in step or a stored picture would not be found again.
    request->setCompletionBlock([found, path](const platform::HttpRequest &reply) {
        found(storePicture(reply, path) ? path : QString());
    });
    request->setFailedBlock([found](const platform::HttpRequest &) { found({}); });
    request->startAsynchronous();
}

QString SharePicture::pictureAddress(const TitleEntity &record)
{
    const QString first = PictureSlider::firstPicture(record.strInfoPic);
    return StringUtil::isEmpty(first, true) ? QString() : first;
}

QString SharePicture::shareText(const TitleEntity &record, const QString &shareUrl)
{
    const QString title = record.strInfoTitle.value_or(QString());
    return shareUrl.isEmpty() ? title : title + shareUrl;
}

platform::ShareContent SharePicture::content(const TitleEntity &record, const QString &shareUrl, const QString &picturePath)
{
    platform::ShareContent content;
    content.content = shareText(record, shareUrl);
    content.defaultContent = content.content;
    content.image = picturePath;
    content.title = record.strInfoTitle.value_or(QString());
    content.url = shareUrl;
    content.description = record.strSubtitle.value_or(QString());
    content.mediaType = picturePath.isEmpty() ? platform::ShareContent::MediaType::Text : platform::ShareContent::MediaType::News;
    return content;
}
