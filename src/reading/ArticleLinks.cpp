/*
 * Decides from a link's address alone how a screen treats it: preview title, or refusal.
 */
#include "reading/ArticleLinks.h"

#include "reading/PortalSite.h"

#include <QFileInfo>
#include <QStringList>

std::optional<QString> ArticleLinks::previewTitle(const QUrl &url)
{
    if (!url.toString().startsWith(QLatin1String("http://")))
        return std::nullopt;
    static const QStringList documents{QStringLiteral("xls"), QStringLiteral("XLS"), QStringLiteral("DOC"),
                                       QStringLiteral("doc"), QStringLiteral("pdf"), QStringLiteral("PDF")};
    // The suffix is taken from the path, so a query doesn't hide it: /a.pdf?x=1 still counts as a
    // document.
    return documents.contains(QFileInfo(url.path()).suffix()) ? QStringLiteral("附件预览") : QStringLiteral("外部链接");
}

bool ArticleLinks::isRefused(const QUrl &url)
{
    return QUrl::fromPercentEncoding(url.toEncoded()) == PortalSite::searchEngineHomeUrl();
}
