#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The report detail's page: the filer, the report's HTML text, the official reply (or
// "暂无回复") and the first comments. Names, comment texts and picture addresses are escaped;
// the report's "content" and "replycontent" are the portal's HTML and go in as they are.
class SubmitContentPage
{
public:
    static QString compose(const QVariantMap &detail, const QList<QVariantMap> &comments, const QString &userName,
                           const QString &userImage);
    // The script before every page: a() lists the pictures' addresses.
    static QString javaScript();

    // The address "更多>>" loads, which opens the comment screen instead; the web view gives it
    // back with "/" after the host.
    static inline const QString sentinel = QStringLiteral("http://comments.invalid");
    static inline const QString sentinelAsLoaded = QStringLiteral("http://comments.invalid/");
    static constexpr int commentsForMore = 10;
};
