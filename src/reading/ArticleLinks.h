#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where a link clicked in an article page opens: http links in the attachment preview, titled
// by whether they name a document; any other link inside the page.
class ArticleLinks
{
public:
    // The preview's title for an http link; none for a link the page follows itself.
    static std::optional<QString> previewTitle(const QUrl &url);
};
