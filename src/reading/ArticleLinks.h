#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where a link clicked in an article page opens. The article screen opens http links in the
// attachment preview, titled by whether they name a document, and any other link inside the
// page; the favourites' article screen and the paged reader follow every link in the page but
// the search engine's home page.
class ArticleLinks
{
public:
    // The preview's title for an http link; none for a link the page follows itself.
    static std::optional<QString> previewTitle(const QUrl &url);
    // Whether the link, its percent escapes decoded as UTF-8, is the search engine's home page
    // (PortalSite::searchEngineHomeUrl()).
    static bool isRefused(const QUrl &url);
};
