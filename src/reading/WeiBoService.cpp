#include "reading/WeiBoService.h"

#include "columns/ListItemReply.h"
#include "columns/TitleDao.h"
#include "columns/TitleEntity.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/WeiBoPage.h"

#include "util/CacheMerge.h"
#include "util/IcuRegex.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/StringUtil.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

using platform::Values;

namespace {

const QString weiboLineEnds = QStringLiteral("<(br|BR|/p|/P) *[^>]*>");
const QString weiboEntities = QStringLiteral(
    "(&nbsp;|&nbs...|&n...|&|&gt;|&ldquo;|ldquo;|&middot;|&bull;|bull;|amp;|&...?|&...?;|&...sp;|&...p;|...p;|&nb...|&...|&...bsp;|"
    "&rdquo;|rdquo;|&ldqu...uo;|&quot;|quot;|...quo;|&mdash;|mdash;|&lt;|&hellip;|hellip;|&middot;|middot;|&lsquo;|&rsquo;|&#160;|"
    "&#160|<!--|-->|\t|\u3000)");

std::optional<QString> weiboText(const QVariantMap &map, const QString &key)
{
    return ListItemReply::text(map.value(key));
}

QString weiboTextOf(const QVariantMap &map, const QString &key)
{
    return weiboText(map, key).value_or(QString());
}

QStringList weiboPictures(const QVariant &list)
{
    QStringList pictures;
    for (const QVariant &entry : list.toList())
        pictures.append(ListItemReply::text(entry).value_or(QString()));
    return pictures;
}

QString weiboMilliseconds(qint64 seconds)
{
    return QString::asprintf("%lld000", static_cast<long long>(seconds));
}

// A post as stored: its TITLE record and, when it has words, its offline page.
struct WeiboPost
{
    TitleEntity record;
    std::optional<QString> page;
};

// Each page becomes its post's offline copy; the records go into TITLE, in one step, when no
// list holds them.
CacheMerge::Outcome storeWeiboPosts(const QList<WeiboPost> &posts)
{
    for (const WeiboPost &post : posts) {
        if (post.page)
            BaseInfoPageLocalStorage().saveInfoText(*post.page, post.record.strInfoId.value_or(QString()));
    }
    TitleDao dao;
    return CacheMerge::mergeRows([&](bool &wrote) {
        for (const WeiboPost &post : posts) {
            if (!dao.checksame(post.record.strInfoId.value_or(QString())))
                continue;
            if (!dao.doInsert(post.record))
                return false;
            wrote = true;
        }
        return true;
    });
}

QList<WeiboPost> sinaPosts(const QVariant &parsed, const QString &resourceid)
{
    QList<WeiboPost> posts;
    for (const QVariant &entryValue : parsed.toMap().value(QStringLiteral("statuses")).toList()) {
        const QVariantMap entry = entryValue.toMap();
        const std::optional<QString> idstr = weiboText(entry, QStringLiteral("idstr"));
        if (StringUtil::isEmpty(idstr, true))
            continue;
        const QVariantMap user = entry.value(QStringLiteral("user")).toMap();
        TitleEntity record;
        record.strInfoId = idstr;
        if (const std::optional<QString> created = weiboText(entry, QStringLiteral("created_at")))
            record.strInfoTime = weiboMilliseconds(WeiBoService::parseSinaWeiboTime(*created));
        record.strSource = weiboText(user, QStringLiteral("screen_name"));
        record.strInfoTitle = record.strSource;
        record.strInfoFrom = weiboText(user, QStringLiteral("profile_image_url"));
        record.strInfoPic = weiboText(entry, QStringLiteral("bmiddle_pic"));
        record.strInfoResourceId = resourceid;

        std::optional<QString> text = weiboText(entry, QStringLiteral("text"));
        QString picture = weiboTextOf(entry, QStringLiteral("original_pic"));
        const QVariantMap forwarded = entry.value(QStringLiteral("retweeted_status")).toMap();
        if (!forwarded.isEmpty()) {
            text = weiboText(forwarded, QStringLiteral("text"));
            picture = weiboTextOf(forwarded, QStringLiteral("original_pic"));
            record.strInfoPic = weiboText(forwarded, QStringLiteral("bmiddle_pic"));
        }
        record.strInfoSubtext = text;

        const std::optional<QString> words = WeiBoPage::sina(text, picture, WeiBoPage::verbatim);
        std::optional<QString> page;
        if (words && !StringUtil::isEmpty(*words, true)) {
            page = WeiBoPage::sina(text, picture, WeiBoPage::escaped);
            record.strInfoSubtext = WeiBoService::stringByStrippingHTML(*words);
        }
        posts.append({record, page});
    }
    return posts;
}

QList<WeiboPost> tencentPosts(const QVariant &parsed, const QString &resourceid)
{
    QList<WeiboPost> posts;
    const QVariant data = parsed.toMap().value(QStringLiteral("data"));
    if (Values::isNilOrNull(data))
        return posts;
    for (const QVariant &entryValue : data.toMap().value(QStringLiteral("info")).toList()) {
        const QVariantMap entry = entryValue.toMap();
        const std::optional<QString> id = weiboText(entry, QStringLiteral("id"));
        if (StringUtil::isEmpty(id, true))
            continue;
        const QString nick = weiboTextOf(entry, QStringLiteral("nick"));
        const QString text = weiboTextOf(entry, QStringLiteral("text"));
        const QStringList pictures = weiboPictures(entry.value(QStringLiteral("image")));
        const QString head = weiboTextOf(entry, QStringLiteral("head"));
        const QString firstPicture = pictures.value(0);

        TitleEntity record;
        record.strInfoId = id;
        record.strInfoTime = weiboMilliseconds(Values::longLongValue(weiboTextOf(entry, QStringLiteral("timestamp"))));
        record.strSource = nick;
        record.strInfoTitle = nick;
        record.strInfoPic = firstPicture.isEmpty() ? firstPicture : firstPicture + QStringLiteral("/460");
        record.strInfoFrom = head.isEmpty() ? head : head + QLatin1Char('/');
        record.strInfoResourceId = resourceid;

        QString page;
        if (Values::intValue(weiboTextOf(entry, QStringLiteral("type"))) == 1) {
            record.strInfoSubtext = text;
            page = WeiBoPage::tencentOwn(nick, text, pictures, WeiBoPage::escaped);
        } else {
            const QVariantMap source = entry.value(QStringLiteral("source")).toMap();
            const QString sourceText = weiboTextOf(source, QStringLiteral("text"));
            record.strInfoSubtext = sourceText;
            page = WeiBoPage::tencentRebroadcast(nick, text, weiboTextOf(source, QStringLiteral("nick")), sourceText,
                                                 weiboPictures(source.value(QStringLiteral("image"))), WeiBoPage::escaped);
        }
        posts.append({record, page});
    }
    return posts;
}

} // namespace

void WeiBoService::requestWeiBoInterfaces(const QVariantMap &params, Success success, Failed failed)
{
    QVariantMap fields;
    for (const QString &key : {QStringLiteral("count"), QStringLiteral("page"), QStringLiteral("resourceid")})
        fields.insert(key, Values::textOf(params, key));
    const QVariantMap reply{{QStringLiteral("page"), Values::textOf(params, QStringLiteral("page"))},
                            {QStringLiteral("count"), Values::textOf(params, QStringLiteral("count"))}};
    post(params, fields, reply, std::move(success), std::move(failed));
}

void WeiBoService::requestTenceWeiBoInterfaces(const QVariantMap &params, Success success, Failed failed)
{
    QVariantMap fields;
    for (const QString &key : {QStringLiteral("pageflag"), QStringLiteral("pagetime"), QStringLiteral("resourceid"),
                               QStringLiteral("reqnum"), QStringLiteral("lastid")})
        fields.insert(key, Values::textOf(params, key));
    fields.insert(QStringLiteral("pagetime"), pageTimeInSeconds(Values::textOf(params, QStringLiteral("pagetime"))));
    post(params, fields, {}, std::move(success), std::move(failed));
}

void WeiBoService::post(const QVariantMap &params, const QVariantMap &fields, QVariantMap reply, Success success, Failed failed)
{
    // The fields go in the order the layout names them.
    static const QStringList order{QStringLiteral("count"),    QStringLiteral("page"),   QStringLiteral("pageflag"),
                                   QStringLiteral("pagetime"), QStringLiteral("resourceid"), QStringLiteral("reqnum"),
                                   QStringLiteral("lastid")};
    platform::HttpRequest *request = PortalFormPost::create(Values::textOf(params, QStringLiteral("url")), m_owner);
    for (const QString &key : order) {
        if (fields.contains(key))
            request->setPostValue(key, fields.value(key).toString());
    }
    reply.insert(QStringLiteral("resourceid"), Values::textOf(params, QStringLiteral("resourceid")));
    reply.insert(QStringLiteral("weibotpye"), Values::textOf(params, QStringLiteral("weibotpye")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [reply, success = std::move(success), failed](const QString &replyText) mutable {
            reply.insert(QStringLiteral("json"), replyText);
            CacheMerge::handOn(responseWeiBoInterfaces(reply), success, failed);
        },
        failed);
}

CacheMerge::Outcome WeiBoService::responseWeiBoInterfaces(const QVariantMap &reply)
{
    const QString json = Values::textOf(reply, QStringLiteral("json"));
    const QString resourceid = Values::textOf(reply, QStringLiteral("resourceid"));
    const QString type = StringUtil::trim(Values::textOf(reply, QStringLiteral("weibotpye")));
    const bool sina = type == QLatin1String("1");
    if (!sina && type != QLatin1String("2"))
        return CacheMerge::Outcome::Unchanged;
    if (sina && json.contains(QStringLiteral("errorCode")))
        return CacheMerge::Outcome::ErrorCodeReply;
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(json);
    if (!parsed)
        return CacheMerge::Outcome::UnparseableReply;
    return storeWeiboPosts(sina ? sinaPosts(*parsed, resourceid) : tencentPosts(*parsed, resourceid));
}

qint64 WeiBoService::parseSinaWeiboTime(const QString &text)
{
    // The zone ("+0800") is read apart: the rest is an English date in that zone.
    static const QRegularExpression layout(QStringLiteral("^(\\w{3} \\w{3} \\d{1,2} \\d{1,2}:\\d{2}:\\d{2}) ([+-])(\\d{2})(\\d{2}) (\\d{4})$"));
    const QRegularExpressionMatch match = layout.match(text);
    if (!match.hasMatch())
        return 0;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime local = english.toDateTime(match.captured(1) + QLatin1Char(' ') + match.captured(5),
                                               QStringLiteral("ddd MMM d H:mm:ss yyyy"));
    if (!local.isValid())
        return 0;
    const int sign = match.captured(2) == QLatin1String("-") ? -1 : 1;
    const int offset = sign * (match.captured(3).toInt() * 3600 + match.captured(4).toInt() * 60);
    return QDateTime(local.date(), local.time(), QTimeZone(offset)).toSecsSinceEpoch();
}

QString WeiBoService::pageTimeInSeconds(const QString &milliseconds)
{
    return QString::asprintf("%lld", static_cast<long long>(Values::longLongValue(milliseconds) / 1000));
}

QString WeiBoService::stringByStrippingHTML(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString stripped = text;
    QRegularExpressionMatch match;
    while ((match = tag.match(stripped)).hasMatch())
        stripped.remove(match.capturedStart(), match.capturedLength());
    return stripped;
}

QString WeiBoService::cleanMessyCode(const QString &text)
{
    if (StringUtil::isEmpty(text, true))
        return text;
    QString clean = IcuRegex::replaceAll(text, weiboLineEnds, QStringLiteral("\n"));
    clean = IcuRegex::replaceAll(clean, QStringLiteral("<(.[^>]*)>"), QString());
    clean = IcuRegex::replaceAll(clean, weiboEntities, QString());
    return IcuRegex::replaceAll(clean, QStringLiteral("(\t| )?(\n)+"), QString());
}

QString WeiBoService::cleanMessyCodeExceptHerf(const QString &text)
{
    if (StringUtil::isEmpty(text, true))
        return text;
    const QString clean = IcuRegex::replaceAll(text, weiboLineEnds, QStringLiteral("\n"));
    return IcuRegex::replaceAll(clean, weiboEntities, QString());
}
