/*
 * Answers account logins, fund histories, loans and the hotline directory from JSON files of
 * sample data. Each route reads its file through lookupData when a request comes in, picks the
 * object or rows asked for and turns them into a RouteReply. The paged routes share pageAfter, so
 * a client walks a list by sending the id of the last row it holds. The handlers keep a reference
 * to the portal and no state of their own, so the portal must outlive them.
 */
#include "LookupRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// pageAfter reads this field to find where to start, accountPage to tell a first page from a later
// one, so the two must agree on the name.
const QString anchorKey = QStringLiteral("max_id");
constexpr int defaultLookupPageSize = 8;

// Content that is not an object comes out of toMap as an empty map, so callers see empty arrays
// and objects and need no check of their own.
QJsonObject lookupData(const SamplePortal &portal, const QString &file)
{
    return QJsonObject::fromVariantMap(portal.data().json(QStringLiteral("lookups/") + file).toMap());
}

// The rows after the one whose idKey is the anchor (from the first without an anchor), one page.
QJsonArray pageAfter(const QJsonArray &rows, const PostedRequest &request, const QString &idKey)
{
    const QString anchor = request.field(anchorKey);
    // toInt gives 0 for text that is no number, so such a size falls back to the default just as
    // zero and negative ones do.
    const int asked = request.field(QStringLiteral("pagesize")).toInt();
    const int pageSize = asked > 0 ? asked : defaultLookupPageSize;
    qsizetype start = 0;
    if (!anchor.isEmpty()) {
        // Starting past the end makes an anchor that matches no row give an empty page; starting
        // at 0 would send the first page again. With 20 rows, a page size of 8 and the anchor at
        // index 7, start becomes 8 and the page holds indexes 8 to 15.
        start = rows.size();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The scan runs on after a hit, so among duplicate ids the last one counts.
            if (rows.at(i).toObject().value(idKey).toString() == anchor)
                start = i + 1;
        }
    }
    QJsonArray page;
    for (qsizetype i = start; i < rows.size() && page.size() < pageSize; ++i)
        page.append(rows.at(i));
    return page;
}

RouteReply wrongCredentials()
{
    return RouteReply::json(QJsonObject{{QStringLiteral("errorMsg"), QStringLiteral("账号或密码错误")}});
}

// The account whose "account" and "password" the request carries, without its password.
std::optional<QJsonObject> signedIn(const QJsonArray &accounts, const PostedRequest &request)
{
    for (const QJsonValue &value : accounts) {
        QJsonObject account = value.toObject();
        if (account.value(QStringLiteral("account")).toString() == request.field(QStringLiteral("account"))
            && account.value(QStringLiteral("password")).toString() == request.field(QStringLiteral("password"))) {
            // The login routes send this object out as it is, so the password has to go first;
            // account is a copy, and the stored row keeps its own.
            account.remove(QStringLiteral("password"));
            return account;
        }
    }
    return std::nullopt;
}

// A paged account reply: the whole reply for the first page, only "accountinfo" after it.
RouteReply accountPage(const QJsonObject &account, const PostedRequest &request)
{
    // Loan accounts come through here too, so their rows also need an "accumulationid" for the
    // anchor to be found.
    const QJsonArray rows = pageAfter(account.value(QStringLiteral("accountinfo")).toArray(), request, QStringLiteral("accumulationid"));
    if (!request.field(anchorKey).isEmpty())
        return RouteReply::json(QJsonObject{{QStringLiteral("accountinfo"), rows}});
    // The stored object holds the full row list, so its copy gets the first page in place of it;
    // the other keys go out unchanged.
    QJsonObject reply = account;
    reply.insert(QStringLiteral("accountinfo"), rows);
    return RouteReply::json(reply);
}

QJsonObject withIcon(QJsonObject item, const QString &key, const QUrl &base)
{
    item.insert(key, SampleJson::onPortal(item.value(key), base));
    return item;
}

void installAccounts(SamplePortal &portal)
{
    portal.addRoute(QStringLiteral("/Interface/GJJCX/GJJCX.jsp"), [&portal](const PostedRequest &request) {
        const std::optional<QJsonObject> account = signedIn(lookupData(portal, QStringLiteral("fund.json")).value(QStringLiteral("accounts")).toArray(), request);
        return account ? RouteReply::json(*account) : wrongCredentials();
    });
    portal.addRoute(QStringLiteral("/Interface/GJJCX/GJJZH.jsp"), [&portal](const PostedRequest &request) {
        const QJsonObject history = lookupData(portal, QStringLiteral("fund.json")).value(QStringLiteral("history")).toObject();
        const QString id = request.field(QStringLiteral("accumulationid"));
        // Without this test an unknown id would turn into an empty object and be answered as an
        // account with no rows instead of an error.
        if (!history.contains(id))
            return RouteReply::json(QJsonObject{{QStringLiteral("errorMsg"), QStringLiteral("公积金帐户不存在")}});
        return accountPage(history.value(id).toObject(), request);
    });
    portal.addRoute(QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"), [&portal](const PostedRequest &request) {
        const QJsonObject loans = lookupData(portal, QStringLiteral("fund.json")).value(QStringLiteral("loans")).toObject();
        const QString id = request.field(QStringLiteral("loanid"));
        if (!loans.contains(id))
            return RouteReply::json(QJsonObject{{QStringLiteral("errorMsg"), QStringLiteral("贷款帐户不存在")}});
        return accountPage(loans.value(id).toObject(), request);
    });
    portal.addRoute(QStringLiteral("/Interface/SBCX/SBCX.jsp"), [&portal](const PostedRequest &request) {
        const std::optional<QJsonObject> account = signedIn(lookupData(portal, QStringLiteral("social.json")).value(QStringLiteral("accounts")).toArray(), request);
        return account ? RouteReply::json(*account) : wrongCredentials();
    });
}

std::optional<QJsonObject> organisation(const SamplePortal &portal, const QString &telephoneid)
{
    const QJsonArray organisations = lookupData(portal, QStringLiteral("hotline.json")).value(QStringLiteral("organisations")).toArray();
    for (const QJsonValue &value : organisations) {
        if (value.toObject().value(QStringLiteral("telephoneid")).toString() == telephoneid)
            return value.toObject();
    }
    return std::nullopt;
}

void installHotlines(SamplePortal &portal)
{
    portal.addRoute(QStringLiteral("/Interface/HMT/HMTCX.jsp"), [&portal](const PostedRequest &) {
        QJsonArray categories;
        for (const QJsonValue &value : lookupData(portal, QStringLiteral("hotline.json")).value(QStringLiteral("categories")).toArray())
            categories.append(withIcon(value.toObject(), QStringLiteral("itemimage"), portal.baseUrl()));
        return RouteReply::json(categories.toVariantList());
    });
    portal.addRoute(QStringLiteral("/Interface/HMT/HMTList.jsp"), [&portal](const PostedRequest &request) {
        QJsonArray listed;
        for (const QJsonValue &value : lookupData(portal, QStringLiteral("hotline.json")).value(QStringLiteral("organisations")).toArray()) {
            const QJsonObject entry = value.toObject();
            // The stored key is "itemId" while the request field is "itemid"; JSON keys are
            // case-sensitive, so the first must stay spelled as in the file.
            if (entry.value(QStringLiteral("itemId")).toString() != request.field(QStringLiteral("itemid")))
                continue;
            listed.append(QJsonObject{{QStringLiteral("telephoneid"), entry.value(QStringLiteral("telephoneid"))},
                                      {QStringLiteral("telephonename"), entry.value(QStringLiteral("telephonename"))},
                                      {QStringLiteral("landlinenumber"), entry.value(QStringLiteral("landlinenumber"))},
                                      {QStringLiteral("telephoneimage"), SampleJson::onPortal(entry.value(QStringLiteral("telephoneimage")), portal.baseUrl())}});
        }
        // Paging comes after the category filter, so only rows of this category count towards the
        // page size, and an anchor from another category gives an empty page.
        return RouteReply::json(pageAfter(listed, request, QStringLiteral("telephoneid")).toVariantList());
    });
    portal.addRoute(QStringLiteral("/Interface/HMT/HMTArtical.jsp"), [&portal](const PostedRequest &request) {
        const std::optional<QJsonObject> entry = organisation(portal, request.field(QStringLiteral("telephoneid")));
        if (!entry)
            return RouteReply::json(QJsonObject{{QStringLiteral("errorMsg"), QStringLiteral("号码不存在")}});
        QJsonObject detail;
        for (const char *key : {"telephoneimage", "telephonename", "telephonenumber", "telephoneurl", "telephonedetail"})
            detail.insert(QString::fromLatin1(key), entry->value(QString::fromLatin1(key)));
        detail = withIcon(withIcon(detail, QStringLiteral("telephoneimage"), portal.baseUrl()), QStringLiteral("telephoneurl"), portal.baseUrl());
        return RouteReply::json(detail);
    });
    const QString pages = QStringLiteral("/lookups/hotline/");
    // pages is captured by value because the handler runs after this function has returned and its
    // local is gone.
    portal.addPrefixRoute(pages, [&portal, pages](const PostedRequest &request) {
        // The id is what stands between the prefix and the first dot: "/lookups/hotline/12.html"
        // is cut to "12.html" and then to "12".
        const QString id = request.path.mid(pages.size()).section(QLatin1Char('.'), 0, 0);
        const std::optional<QJsonObject> entry = organisation(portal, id);
        // An organisation without a "telephoneurl" has no page here, even when its id is known.
        if (!entry || entry->value(QStringLiteral("telephoneurl")).toString().isEmpty())
            return RouteReply::notFound();
        const QString name = entry->value(QStringLiteral("telephonename")).toString().toHtmlEscaped();
        const QString detail = entry->value(QStringLiteral("telephonedetail")).toString().toHtmlEscaped();
        const QString numbers = entry->value(QStringLiteral("telephonenumber")).toString().toHtmlEscaped();
        // arg with three strings fills the markers in one pass, so a "%2" inside a name stays
        // plain text.
        return RouteReply::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                               "<meta name=\"viewport\" content=\"width=device-width\"></head>"
                                               "<body style=\"font-family:sans-serif;margin:16px\"><h2 style=\"color:#3168b7\">%1</h2>"
                                               "<p>%2</p><p>联系电话：%3</p></body></html>")
                                    .arg(name, detail, numbers)
                                    .toUtf8());
    });
}

} // namespace

void LookupRoutes::install(SamplePortal &portal)
{
    installAccounts(portal);
    installHotlines(portal);
}
