#pragma once

#include "columns/TitleEntity.h"
#include "reading/PhotoEntity.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QObject;

namespace platform {
class WebView;
}

// The pictures of an article page and the one a tap lands on, read from the page through its
// script function a(). The page answers asynchronously; the steps run in the order the device
// runs them: the picture list, the tapped element's tag, then its address.
class ArticlePictures
{
public:
    // The tapped picture's position (its address's first place) and the page's pictures in page order.
    using Found = std::function<void(int index, const QList<PhotoEntity> &pictures)>;

    // found runs only for a tap on a picture of the page, and never after the context is gone.
    static void find(platform::WebView *webView, const QPointF &point, const TitleEntity &record, QObject *context,
                     Found found);
    // The pictures that a()'s answer lists, each captioned with the article's title and sub-text.
    static QList<PhotoEntity> photosOf(const QString &scriptAnswer, const TitleEntity &record);

    static inline const QString separator = QStringLiteral("<HelloVendrak>");
};
