/*
 * Fetches micro-blog posts from the portal in one of two reply layouts and stores them as list
 * records and offline pages. Either request method picks its form fields and calls post, which
 * sends them and keeps resourceid and weibotpye beside the reply text. responseWeiBoInterfaces
 * chooses the layout by weibotpye, and sinaPosts or tencentPosts turns the entries into records
 * with pages. storeWeiboPosts saves these, and the outcome goes through CacheMerge::handOn with
 * the caller's callbacks. The remaining methods convert times and strip markup from text.
 */
#include "reading/WeiBoService.h"

#include "columns/TitleDao.h"
#include "columns/TitleEntity.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/WeiBoPage.h"

#include "util/CacheMerge.h"
#include "util/IcuRegex.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ReplyObject.h"
#include "util/StringUtil.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

using platform::Values;

namespace {

// The names match in all lower or all upper case, with whatever follows up to the bracket: <br/>,
// <BR clear='all'> and </p>, but not <Br>.
const QString weiboLineEnds = QStringLiteral("<(br|BR|/p|/P) *[^>]*>");
// A dot stands for any character but a line end, and the alternatives are tried from left to
// right. The bare & comes before &ldquo;, so that entity goes in two matches: first the &, then
// the rest by the form listed without it. Moving an alternative can change what is left over.
const QString weiboEntities = QStringLiteral(
    "(&nbsp;|&nbs...|&n...|&|&gt;|&ldquo;|ldquo;|&middot;|&bull;|bull;|amp;|&...?|&...?;|&...sp;|&...p;|...p;|&nb...|&...|&...bsp;|"
    "&rdquo;|rdquo;|&ldqu...uo;|&quot;|quot;|...quo;|&mdash;|mdash;|&lt;|&hellip;|hellip;|&middot;|middot;|&lsquo;|&rsquo;|&#160;|"
    "&#160|<!--|-->|\t|\u3000)");

// A post's words may run over lines; ids, names and addresses are plain text, and the ids and
// times of either layout may come as numbers.
std::optional<QString> weiboWords(const ReplyObject &post)
{
    return post.read("text", ReplyObject::Kind::LongText);
}

QStringList weiboPictures(const ReplyObject &post)
{
    return post.texts("image").value_or(QStringList());
}

QString weiboMilliseconds(qint64 seconds)
{
    // Adding three zeros multiplies by 1000 in the text: 1705284000 becomes "1705284000000". Zero
    // gives "0000", which still reads as zero.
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
    // The pages are saved ahead of the merge and apart from it, also for posts whose records are
    // skipped below.
    for (const WeiboPost &post : posts) {
        if (post.page)
            BaseInfoPageLocalStorage().saveInfoText(*post.page, post.record.strInfoId.value_or(QString()));
    }
    TitleDao dao;
    return CacheMerge::mergeRows([&](bool &wrote) {
        for (const WeiboPost &post : posts) {
            // checksame answers true for an id that may go in; false passes over the post without
            // failing the merge.
            if (!dao.checksame(post.record.strInfoId.value_or(QString())))
                continue;
            if (!dao.doInsert(post.record))
                return false;
            // Set only after an insert has succeeded, so a reply whose posts are all passed over
            // leaves it as it came.
            wrote = true;
        }
        return true;
    });
}

// A post whose fields do not have their types is left out; the others are stored.
QList<WeiboPost> sinaPosts(const ReplyObject &reply, const QString &resourceid)
{
    QList<WeiboPost> posts;
    for (const ReplyObject &entry : reply.items("statuses").value_or(QList<ReplyObject>())) {
        const std::optional<QString> idstr = entry.text("idstr");
        const std::optional<QString> created = entry.text("created_at");
        const std::optional<ReplyObject> user = entry.object("user");
        const std::optional<ReplyObject> forwarded = entry.object("retweeted_status");
        TitleEntity record;
        record.strInfoId = idstr;
        // A missing date leaves the time unset; one that cannot be read parses as 0 and is stored
        // as "0000".
        if (created)
            record.strInfoTime = weiboMilliseconds(WeiBoService::parseSinaWeiboTime(*created));
        record.strSource = user ? user->text("screen_name") : std::nullopt;
        record.strInfoTitle = record.strSource;
        record.strInfoFrom = user ? user->text("profile_image_url") : std::nullopt;
        record.strInfoPic = entry.text("bmiddle_pic");
        record.strInfoResourceId = resourceid;

        std::optional<QString> text = weiboWords(entry);
        QString picture = entry.text("original_pic").value_or(QString());
        // For a forwarded post the words and pictures are those of the original, while id, time,
        // author and head picture stay the forwarder's. An empty object counts as no forward.
        if (forwarded && !forwarded->fields().isEmpty()) {
            text = weiboWords(*forwarded);
            picture = forwarded->text("original_pic").value_or(QString());
            record.strInfoPic = forwarded->text("bmiddle_pic");
        }
        record.strInfoSubtext = text;
        // The test stands after the reads of the entry, so that a field of the wrong type drops
        // the post before anything of it is stored. A new read belongs above it.
        if (!entry.isWhole()) {
            PortalReply::leftOut(entry);
            continue;
        }
        // The id names both the offline page and the TITLE record, so a post without one cannot be
        // kept.
        if (StringUtil::isEmpty(idstr, true))
            continue;

        // The list text comes from the verbatim form, because stripping the escaped one would
        // leave entities in the words. "Hi" with a picture becomes Hi, a line break and an image
        // tag, and stripping brings back "Hi". Empty words with a picture give a page but an empty
        // list text.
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

QList<WeiboPost> tencentPosts(const ReplyObject &reply, const QString &resourceid)
{
    QList<WeiboPost> posts;
    const std::optional<ReplyObject> data = reply.object("data");
    if (!data)
        return posts;
    for (const ReplyObject &entry : data->items("info").value_or(QList<ReplyObject>())) {
        const std::optional<QString> id = entry.text("id");
        const QString nick = entry.text("nick").value_or(QString());
        const QString text = weiboWords(entry).value_or(QString());
        const QStringList pictures = weiboPictures(entry);
        const QString head = entry.text("head").value_or(QString());
        const QString timestamp = entry.text("timestamp").value_or(QString());
        const QString type = entry.text("type").value_or(QString());
        const std::optional<ReplyObject> source = entry.object("source");
        const QString sourceText = source ? weiboWords(*source).value_or(QString()) : QString();
        const QString sourceNick = source ? source->text("nick").value_or(QString()) : QString();
        const QStringList sourcePictures = source ? weiboPictures(*source) : QStringList();
        if (!entry.isWhole()) {
            PortalReply::leftOut(entry);
            continue;
        }
        if (StringUtil::isEmpty(id, true))
            continue;
        const QString firstPicture = pictures.value(0);

        TitleEntity record;
        record.strInfoId = id;
        record.strInfoTime = weiboMilliseconds(Values::longLongValue(timestamp));
        record.strSource = nick;
        record.strInfoTitle = nick;
        // The size is added to a real address only: on an empty one it would leave "/460", which
        // WeiBoCell would take for a picture.
        record.strInfoPic = firstPicture.isEmpty() ? firstPicture : firstPicture + QStringLiteral("/460");
        record.strInfoFrom = head.isEmpty() ? head : head + QLatin1Char('/');
        record.strInfoResourceId = resourceid;

        QString page;
        // Type 1 is a first-hand post and any other value takes the rebroadcast layout. There the
        // list shows the forwarded words under the rebroadcaster's name, while the page holds both
        // texts.
        if (Values::intValue(type) == 1) {
            record.strInfoSubtext = text;
            page = WeiBoPage::tencentOwn(nick, text, pictures, WeiBoPage::escaped);
        } else {
            record.strInfoSubtext = sourceText;
            page = WeiBoPage::tencentRebroadcast(nick, text, sourceNick, sourceText, sourcePictures, WeiBoPage::escaped);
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
    // This replaces the pagetime the loop has copied: params give it in milliseconds, the form
    // carries seconds.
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
    // The map would give its keys in alphabetical order, so the list leads. It covers both
    // layouts, and keys a request has not set are passed over; a field that is not in the list is
    // not sent.
    for (const QString &key : order) {
        if (fields.contains(key))
            request->setPostValue(key, fields.value(key).toString());
    }
    reply.insert(QStringLiteral("resourceid"), Values::textOf(params, QStringLiteral("resourceid")));
    reply.insert(QStringLiteral("weibotpye"), Values::textOf(params, QStringLiteral("weibotpye")));
    // The callback owns its copy of reply and adds the text to it, hence mutable. failed is
    // copied, not moved, because it is needed both inside the callback and as the last argument.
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
    // The type decides before any parsing: 1 is the Sina layout, 2 the Tencent one, and anything
    // else ends as Unchanged with nothing stored.
    const QString type = StringUtil::trim(Values::textOf(reply, QStringLiteral("weibotpye")));
    const bool sina = type == QLatin1String("1");
    if (!sina && type != QLatin1String("2"))
        return CacheMerge::Outcome::Unchanged;
    // Looked for in the raw text ahead of parsing, and for the Sina layout only, so that such a
    // reply gets an outcome of its own.
    if (sina && json.contains(QStringLiteral("errorCode")))
        return CacheMerge::Outcome::ErrorCodeReply;
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(json);
    if (!parsed)
        return CacheMerge::Outcome::UnparseableReply;
    const ReplyObject posts(*parsed);
    return storeWeiboPosts(sina ? sinaPosts(posts, resourceid) : tencentPosts(posts, resourceid));
}

qint64 WeiBoService::parseSinaWeiboTime(const QString &text)
{
    // The zone ("+0800") is read apart: the rest is an English date in that zone.
    static const QRegularExpression layout(QStringLiteral("^(\\w{3} \\w{3} \\d{1,2} \\d{1,2}:\\d{2}:\\d{2}) ([+-])(\\d{2})(\\d{2}) (\\d{4})$"));
    const QRegularExpressionMatch match = layout.match(text);
    if (!match.hasMatch())
        return 0;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The year follows the zone in the text and is joined back to the date here. "Mon Jan 15
    // 10:00:00 +0800 2024" gives "Mon Jan 15 10:00:00 2024" and an offset of 28800, which is 02:00
    // UTC or 1705284000. The English locale keeps the day and month names readable whatever
    // language the device is set to.
    const QDateTime local = english.toDateTime(match.captured(1) + QLatin1Char(' ') + match.captured(5),
                                               QStringLiteral("ddd MMM d H:mm:ss yyyy"));
    if (!local.isValid())
        return 0;
    // The sign covers hours and minutes alike: -0530 is -(5 * 3600 + 30 * 60) = -19800.
    const int sign = match.captured(2) == QLatin1String("-") ? -1 : 1;
    const int offset = sign * (match.captured(3).toInt() * 3600 + match.captured(4).toInt() * 60);
    // Only the date and clock time of local are used; the zone it was read in gives way to the one
    // from the text.
    return QDateTime(local.date(), local.time(), QTimeZone(offset)).toSecsSinceEpoch();
}

QString WeiBoService::pageTimeInSeconds(const QString &milliseconds)
{
    // Whole division drops the milliseconds: "1705284000999" gives "1705284000".
    return QString::asprintf("%lld", static_cast<long long>(Values::longLongValue(milliseconds) / 1000));
}

QString WeiBoService::stringByStrippingHTML(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString stripped = text;
    QRegularExpressionMatch match;
    // Each round takes out one tag and so shortens the text, which ends the loop. A tag may run
    // over lines; "<>" and a "<" with no ">" after it stay, as in "1 < 2".
    while ((match = tag.match(stripped)).hasMatch())
        stripped.remove(match.capturedStart(), match.capturedLength());
    return stripped;
}

QString WeiBoService::cleanMessyCode(const QString &text)
{
    if (StringUtil::isEmpty(text, true))
        return text;
    // Line ends are turned first, as the next step would take their tags like any other.
    QString clean = IcuRegex::replaceAll(text, weiboLineEnds, QStringLiteral("\n"));
    clean = IcuRegex::replaceAll(clean, QStringLiteral("<(.[^>]*)>"), QString());
    clean = IcuRegex::replaceAll(clean, weiboEntities, QString());
    // This takes out the line ends again, with one space or tab before each run, so the result is
    // a single line: "a <br>b" becomes "a \nb" and then "ab".
    return IcuRegex::replaceAll(clean, QStringLiteral("(\t| )?(\n)+"), QString());
}

QString WeiBoService::cleanMessyCodeExceptHerf(const QString &text)
{
    if (StringUtil::isEmpty(text, true))
        return text;
    // Other tags and the line ends stay here, unlike in cleanMessyCode: "<b>x</b><br>y" gives
    // "<b>x</b>", a line end and "y".
    const QString clean = IcuRegex::replaceAll(text, weiboLineEnds, QStringLiteral("\n"));
    return IcuRegex::replaceAll(clean, weiboEntities, QString());
}
