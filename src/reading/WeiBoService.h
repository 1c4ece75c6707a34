#pragma once

#include "util/CacheMerge.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The client of "blog_c.do", the posts of a micro-blog column. Type "1" pages by number and
// answers in the Sina layout ("statuses"), type "2" by the last post's time and id and answers in
// the Tencent layout ("data" → "info"). Each post becomes a TITLE row under the column (once:
// a post TITLE holds is left as it first came) and a small page kept as its offline copy
// (rewritten every time the post comes). It keeps no state; make one per request.
class WeiBoService
{
public:
    using Success = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit WeiBoService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts "count", "page" and "resourceid" to the dictionary's "url". After any answer the
    // reply is stored and success runs; failed gets a time-out, a transport or a server failure,
    // or the failed write when the posts could not be stored.
    void requestWeiBoInterfaces(const QVariantMap &params, Success success, Failed failed);
    // Posts "pageflag", "pagetime" (the milliseconds given, as whole seconds), "resourceid",
    // "reqnum" and "lastid", then as above.
    void requestTenceWeiBoInterfaces(const QVariantMap &params, Success success, Failed failed);
    // Stores the posts of the reply text "json" under "resourceid", read in the layout of
    // "weibotpye", all or none; any other type stores nothing.
    [[nodiscard]] static CacheMerge::Outcome responseWeiBoInterfaces(const QVariantMap &reply);
    // "EEE MMM dd HH:mm:ss Z yyyy" in English, as seconds since 1970; 0 for other text.
    static qint64 parseSinaWeiboTime(const QString &text);
    // The milliseconds of a "pagetime" as the whole seconds the portal takes.
    static QString pageTimeInSeconds(const QString &milliseconds);
    // The text without its tags, a tag removed at a time until none is left.
    static QString stringByStrippingHTML(const QString &text);
    // The text of a page: line and paragraph ends become new lines, every other tag, the
    // entities and the spaces before line ends go. Blank text comes back as it is.
    static QString cleanMessyCode(const QString &text);
    // As cleanMessyCode, keeping the tags other than line and paragraph ends (links among them).
    static QString cleanMessyCodeExceptHerf(const QString &text);

    static constexpr double timeOutSeconds = 7.0;

private:
    void post(const QVariantMap &params, const QVariantMap &fields, QVariantMap reply, Success success, Failed failed);

    QObject *m_owner;
};
