/*
 * Finds the tapped picture through three script calls to the page: the picture list, the tag under
 * the point, then that element's address. The answers arrive in callbacks, so the steps share the
 * list and check that the context still lives before going on.
 */
#include "reading/ArticlePictures.h"

#include "platform/ui/WebView.h"

#include <QPointer>

void ArticlePictures::find(platform::WebView *webView, const QPointF &point, const TitleEntity &record, QObject *context,
                           Found found)
{
    const QString at = QStringLiteral("document.elementFromPoint(%1, %2)").arg(point.x(), 0, 'f', 6).arg(point.y(), 0, 'f', 6);
    // Shared because find() returns before the answers come: the first callback fills the list and
    // the last one reads it.
    auto pictures = std::make_shared<QList<PhotoEntity>>();
    const QPointer<QObject> owner(context);
    webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("a()"), [pictures, record](const QString &answer) {
        *pictures = photosOf(answer, record);
    });
    webView->stringByEvaluatingJavaScriptFromString(at + QStringLiteral(".tagName"), [=](const QString &tagName) {
        if (!owner || (tagName != QLatin1String("img") && tagName != QLatin1String("IMG")))
            return;
        webView->stringByEvaluatingJavaScriptFromString(at + QStringLiteral(".src"), [=](const QString &source) {
            // A page changed between the steps may no longer hold the tapped address: nothing opens.
            const auto tapped = std::find_if(pictures->cbegin(), pictures->cend(),
                                             [&](const PhotoEntity &photo) { return photo.strUrl == source; });
            if (owner && tapped != pictures->cend())
                found(int(tapped - pictures->cbegin()), *pictures);
        });
    });
}

QList<PhotoEntity> ArticlePictures::photosOf(const QString &scriptAnswer, const TitleEntity &record)
{
    QStringList addresses = scriptAnswer.split(separator);
    // Each address ends with the separator, so the last piece is empty: two pictures split into
    // three pieces. An empty answer gives one empty piece, and so no photos.
    addresses.removeLast();
    QList<PhotoEntity> photos;
    photos.reserve(addresses.size());
    for (const QString &address : addresses)
        photos.append({.strTitle = record.strInfoTitle, .strDetail = record.strInfoSubtext, .strUrl = address});
    return photos;
}
