/*
 * Plays the server of a letter box for citizens: it sends codes, takes letters, lists and shows
 * them, and signs in one sample account. The letters live in m_matters, newest first, filled with
 * invented ones by the constructor and added to by write. Writing takes two steps: sendCode opens
 * a code, and write accepts it once, then answers the number and query code by which search finds
 * the letter again. Nothing is stored beyond the life of the object.
 */
#include "InteractionRoutes.h"

#include "SamplePortal.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

namespace {

constexpr int interactionSampleMatters = 40;

// Gives lower-case hex of the UTF-8 text. The comparisons are case-sensitive, so a client has to
// send its digests in lower case.
QString interactionMd5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Built as text, not as a number, so leading zeros stay and the length is always the one asked
// for.
QString interactionDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return digits;
}

// Builds a plain answer of result and message; the evaluation route uses it for its success as
// well.
RouteReply interactionRefusal(const QString &result, const QString &message)
{
    return RouteReply::json(QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("message"), message}});
}

} // namespace

const QString InteractionRoutes::basePath = QStringLiteral("/zarp3.3.9/interface/transactinfo");
// Marks the letters that belong to the account and is the login id that list and login compare
// with.
const QString InteractionRoutes::sampleAccount = QStringLiteral("sample");
// Clients send the MD5 of this, never the text itself.
const QString InteractionRoutes::samplePassword = QStringLiteral("123456");

// Makes the same letters at each start, apart from nothing random: titles, dates, numbers and
// query codes all follow from the index.
InteractionRoutes::InteractionRoutes(SamplePortal &portal)
    : QObject(&portal)
{
    const QStringList topics = {QStringLiteral("用地审批进度"), QStringLiteral("土地征收补偿"), QStringLiteral("矿业权登记"),
                                QStringLiteral("不动产登记"),   QStringLiteral("地质灾害防治"), QStringLiteral("耕地保护"),
                                QStringLiteral("测绘资质"),     QStringLiteral("矿山环境治理"), QStringLiteral("宅基地审批"),
                                QStringLiteral("土地复垦")};
    const QStringList kinds = {QStringLiteral("咨询"), QStringLiteral("建议"), QStringLiteral("投诉"), QStringLiteral("求助")};
    const QStringList states = {QStringLiteral("已办结"), QStringLiteral("处理中"), QStringLiteral("已受理")};
    const QDate first(2015, 6, 12);
    // For i = 23 this gives id 5023, the fourth topic with the third kind, the third state, the
    // date 2015-05-20, the number 2015052000024 and the query code 274979.
    for (int i = 0; i < interactionSampleMatters; ++i) {
        Matter matter;
        matter.id = QString::number(5000 + i);
        // The topic changes with each letter and the kind after every ten, so the 40 letters cover
        // each pairing of ten topics and four kinds once. More than 40 letters would index past
        // the end of kinds.
        matter.title = QStringLiteral("关于%1的%2").arg(topics.at(i % topics.size()), kinds.at(i / topics.size()));
        matter.state = states.at(i % states.size());
        // Dates go backwards as the index grows, which leaves the list newest first without
        // sorting.
        const QDate date = first.addDays(-i);
        matter.submitdate = date.toString(QStringLiteral("yyyy-MM-dd"));
        matter.transactno = date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        matter.querycode = QStringLiteral("%1").arg(271828 + i * 137);
        matter.name = QStringLiteral("市民%1").arg(i + 1);
        matter.content = QStringLiteral("您好，我想了解%1的有关规定和办理流程，请予答复。").arg(topics.at(i % topics.size()));
        // Only finished letters have a reply; page shows a waiting notice for the others.
        if (matter.state == QStringLiteral("已办结"))
            matter.reply = QStringLiteral("来信收悉。%1事项已按规定办理完毕，详情可到办事大厅窗口查询。").arg(topics.at(i % topics.size()));
        // The module account wrote the first three.
        if (i < 3)
            matter.owner = sampleAccount;
        m_matters.append(matter);
    }
}

void InteractionRoutes::install(SamplePortal &portal)
{
    // Owned by the portal as its parent, which is why the handlers may capture the bare pointer.
    auto *routes = new InteractionRoutes(portal);
    // Puts a handler under the common base path. It takes the handler by value and moves it on to
    // the portal.
    const auto at = [&portal](const QString &name, SamplePortal::Handler handler) {
        portal.addRoute(basePath + QLatin1Char('/') + name, std::move(handler));
    };
    at(QStringLiteral("subObject.jsp"), [routes](const PostedRequest &) { return routes->departments(); });
    at(QStringLiteral("verifycodephone.jsp"), [routes](const PostedRequest &request) { return routes->sendCode(request); });
    at(QStringLiteral("mailwrite.jsp"), [routes](const PostedRequest &request) { return routes->write(request); });
    at(QStringLiteral("getTransactList.jsp"), [routes](const PostedRequest &request) { return routes->list(request); });
    at(QStringLiteral("searchTransact.jsp"), [routes](const PostedRequest &request) { return routes->search(request); });
    at(QStringLiteral("getTransactByid.jsp"), [routes](const PostedRequest &request) { return routes->byId(request); });
    at(QStringLiteral("landed.jsp"), [routes](const PostedRequest &request) { return routes->login(request); });
    // Answers success whatever is posted, and records nothing.
    at(QStringLiteral("evaluate.jsp"), [](const PostedRequest &) { return interactionRefusal(QStringLiteral("success"), QStringLiteral("评价成功")); });
    // Answers one path per posted file, in the order sent, made from the file name alone; the
    // content is not kept here.
    at(QStringLiteral("upfile.jsp"), [](const PostedRequest &request) {
        QJsonArray paths;
        for (const PostedFile &file : request.files)
            paths.append(QStringLiteral("/upload/") + file.fileName);
        return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("success")}, {QStringLiteral("filepath"), paths}});
    });
    // Lets a test read the last code sent to a phone. It lies outside the base path, so it is
    // added directly. A phone without a code gets an empty one, and a code stays readable here
    // after write has used it up.
    portal.addRoute(QStringLiteral("/__test__/interaction/code"), [routes](const PostedRequest &request) {
        return RouteReply::json(QJsonObject{{QStringLiteral("code"), routes->m_lastCodes.value(request.field(QStringLiteral("phone")))}});
    });
}

RouteReply InteractionRoutes::departments() const
{
    const QStringList names = {QStringLiteral("办公室"), QStringLiteral("法规处"), QStringLiteral("土地处"),
                               QStringLiteral("矿产处"), QStringLiteral("执法处"), QStringLiteral("测绘处")};
    QJsonArray group;
    // The group ids run from 101 to 106 in the order of the names, so inserting a name in the
    // middle would shift the ids behind it.
    for (qsizetype i = 0; i < names.size(); ++i)
        group.append(QJsonObject{{QStringLiteral("groupname"), names.at(i)}, {QStringLiteral("groupid"), QString::number(101 + i)}});
    return RouteReply::json(QJsonObject{{QStringLiteral("group"), group}});
}

RouteReply InteractionRoutes::sendCode(const PostedRequest &request)
{
    const QString phone = request.field(QStringLiteral("phone"));
    // The client proves the number by sending its MD5 along. This and the prefix test come before
    // a code is drawn, so a refused phone leaves no open code behind.
    if (phone.isEmpty() || request.field(QStringLiteral("strphone")) != interactionMd5(phone))
        return interactionRefusal(QStringLiteral("false"), QStringLiteral("手机号码校验失败"));
    if (!phone.startsWith(QStringLiteral("1390")) && !phone.startsWith(QStringLiteral("1580")))
        return interactionRefusal(QStringLiteral("false"), QStringLiteral("短信验证仅支持省内手机用户"));
    const QString code = interactionDigits(6);
    // Two records with different uses: this one serves the test route by phone, while the open
    // codes are what write checks.
    m_lastCodes.insert(phone, code);
    m_openCodes.insert(code);
    return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("true")},
                                        {QStringLiteral("code"), code},
                                        {QStringLiteral("message"), QStringLiteral("验证码已发送，请注意查收")}});
}

RouteReply InteractionRoutes::write(const PostedRequest &request)
{
    const QString code = request.field(QStringLiteral("code"));
    if (code.isEmpty() || !m_openCodes.contains(code))
        return interactionRefusal(QStringLiteral("verifyfail"), QStringLiteral("验证码错误或已失效"));
    // Spent before the fields are checked, so a letter refused as incomplete needs a new code for
    // the next try.
    m_openCodes.remove(code);
    Matter matter;
    matter.title = request.field(QStringLiteral("title"));
    matter.name = request.field(QStringLiteral("name"));
    matter.content = request.field(QStringLiteral("content"));
    if (matter.title.trimmed().isEmpty() || matter.name.trimmed().isEmpty() || matter.content.trimmed().isEmpty())
        return interactionRefusal(QStringLiteral("fail"), QStringLiteral("信件内容不完整"));
    const QDate today = QDate::currentDate();
    // Uses the number before the next statement raises it, so id and letter number agree: at 41
    // the id is 9041 and the letter number ends in 00041. Swapping the two statements would break
    // that.
    matter.id = QString::number(9000 + m_nextNumber);
    matter.transactno = today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(m_nextNumber++, 5, 10, QLatin1Char('0'));
    matter.querycode = interactionDigits(6);
    matter.submitdate = today.toString(QStringLiteral("yyyy-MM-dd"));
    matter.state = QStringLiteral("已受理");
    // Decides whether the open list and byId show the letter. Search finds it either way, given
    // its number and query code.
    matter.isPublic = request.field(QStringLiteral("ispublic")) == QStringLiteral("1");
    // At the front, to keep the letters newest first; list relies on this order and does not sort.
    m_matters.prepend(matter);
    return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("success")},
                                        {QStringLiteral("transactno"), matter.transactno},
                                        {QStringLiteral("querycode"), matter.querycode}});
}

RouteReply InteractionRoutes::list(const PostedRequest &request) const
{
    // The mere presence of the field asks for the account's own letters. With a wrong id or
    // password that list is empty; it does not fall back to the public one.
    const bool own = request.hasField(QStringLiteral("logid"));
    const bool signedIn = request.field(QStringLiteral("logid")) == sampleAccount
        && request.field(QStringLiteral("pwd")) == interactionMd5(samplePassword);
    const QString keyword = request.field(QStringLiteral("keyword")).trimmed();
    // Pointers into m_matters, valid here because nothing changes that list during the call.
    QList<const Matter *> chosen;
    for (const Matter &matter : m_matters) {
        const bool listed = own ? signedIn && matter.owner == sampleAccount : matter.isPublic;
        if (listed && (keyword.isEmpty() || matter.title.contains(keyword)))
            chosen.append(&matter);
    }
    // A missing, non-numeric or too small value becomes 1, so a request without a size gets one
    // row per page.
    const int size = qMax(1, request.field(QStringLiteral("num")).toInt());
    const int number = qMax(1, request.field(QStringLiteral("pagenum")).toInt());
    QJsonArray rows;
    // Pages count from 1: page 3 of size 10 starts at index 20. The widening to qsizetype comes
    // before the multiplication, so large posted values do not overflow an int. A page past the
    // end gives no rows.
    for (qsizetype i = qsizetype(number - 1) * size; i < chosen.size() && rows.size() < size; ++i) {
        const Matter *matter = chosen.at(i);
        rows.append(QJsonObject{{QStringLiteral("id"), matter->id},
                                {QStringLiteral("title"), matter->title},
                                {QStringLiteral("state"), matter->state},
                                {QStringLiteral("submitdate"), matter->submitdate}});
    }
    // With 40 letters and a size of 10, page 3 reports more (30 < 40) and page 4 does not (40 < 40
    // is false).
    const bool more = qsizetype(number) * size < chosen.size();
    QJsonObject reply{{QStringLiteral("transactlist"), rows}, {QStringLiteral("hasmore"), more ? QStringLiteral("1") : QStringLiteral("0")}};
    // Covers both a search without matches and a page past the end.
    if (rows.isEmpty()) {
        reply.insert(QStringLiteral("result"), QStringLiteral("0"));
        reply.insert(QStringLiteral("message"), QStringLiteral("暂无相关办件"));
    } else {
        reply.insert(QStringLiteral("result"), QStringLiteral("1"));
    }
    return RouteReply::json(reply);
}

RouteReply InteractionRoutes::search(const PostedRequest &request) const
{
    for (const Matter &matter : m_matters) {
        // Both the number and the query code must match; a wrong code gets the same page as an
        // unknown number.
        if (matter.transactno == request.field(QStringLiteral("mailnumber"))
            && matter.querycode == request.field(QStringLiteral("querycode")))
            return page(&matter);
    }
    return page(nullptr);
}

RouteReply InteractionRoutes::byId(const PostedRequest &request) const
{
    for (const Matter &matter : m_matters) {
        // A letter that is not public is answered as not found, so its existence is not given
        // away.
        if (matter.isPublic && matter.id == request.field(QStringLiteral("transactid")))
            return page(&matter);
    }
    return page(nullptr);
}

// Renders a letter as a complete HTML page. A null pointer stands for a letter not found and gives
// a short error page instead, so callers need no case of their own.
RouteReply InteractionRoutes::page(const Matter *matter)
{
    if (!matter)
        return RouteReply::html(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>error：未找到该办件</p></body></html>").toUtf8());
    // The value is escaped so that a < or & in a letter shows as text. Both arguments go in with
    // one arg call, which leaves a "%1" inside a letter as it is; two chained calls could replace
    // it.
    const auto row = [](const QString &caption, const QString &value) {
        return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(caption, value.toHtmlEscaped());
    };
    QString body = QStringLiteral("<h3>%1</h3><table>").arg(matter->title.toHtmlEscaped());
    body += row(QStringLiteral("受理编号"), matter->transactno);
    body += row(QStringLiteral("来信人"), matter->name);
    body += row(QStringLiteral("提交时间"), matter->submitdate);
    body += row(QStringLiteral("处理状态"), matter->state);
    body += row(QStringLiteral("来信内容"), matter->content);
    body += row(QStringLiteral("答复内容"), matter->reply.isEmpty() ? QStringLiteral("正在办理中，请耐心等待。") : matter->reply);
    body += QStringLiteral("</table>");
    const QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
                                        "<style>body{font-size:15px;color:#333;padding:8px}th{text-align:left;white-space:nowrap;"
                                        "vertical-align:top;color:#666;padding:4px 8px 4px 0}td{padding:4px 0}</style></head>"
                                        "<body>%1</body></html>")
                             .arg(body);
    return RouteReply::html(html.toUtf8());
}

RouteReply InteractionRoutes::login(const PostedRequest &request) const
{
    // The same test as in list, which repeats it for each request because no session is kept after
    // a login.
    if (request.field(QStringLiteral("logid")) != sampleAccount || request.field(QStringLiteral("pwd")) != interactionMd5(samplePassword))
        return interactionRefusal(QStringLiteral("false"), QStringLiteral("用户名或密码错误"));
    // The e-mail is the text "null", not a JSON null.
    return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("true")},
                                        {QStringLiteral("logid"), sampleAccount},
                                        {QStringLiteral("name"), QStringLiteral("样例用户")},
                                        {QStringLiteral("phone"), QStringLiteral("13900001234")},
                                        {QStringLiteral("email"), QStringLiteral("null")}});
}
