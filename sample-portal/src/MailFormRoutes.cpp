/*
 * Serves web forms from a table: one MailForm entry gives a page's path, title and fields, and
 * drives both the blank form and the receipt. install registers a handler for each entry;
 * mailFormPage then chooses between mailFormBody and mailFormReceipt by the request's method and
 * wraps the result in a common page. Nothing about visitors is stored here: receipt numbers come
 * from the portal's record of requests, and a new session id is made for each reply.
 */
#include "MailFormRoutes.h"

#include "SamplePortal.h"

#include <QUuid>

#include <algorithm>

namespace {

struct MailFormField
{
    QString caption;
    // Serves as the control's name in the form and as the key the receipt reads back, so it must
    // be unique within a form.
    QString name;
    // "input", "textarea", or the options of a select separated by "|".
    QString kind;
};

struct MailForm
{
    QString path;
    QString title;
    QString receiptPrefix;
    QList<MailFormField> fields;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// A further entry gets its route, form and receipt without other changes.
const QList<MailForm> &mailForms()
{
    static const QList<MailForm> forms{
        {QStringLiteral("/mail/report/index.do"),
         QStringLiteral("咨询建议"),
         QStringLiteral("ZX"),
         {{QStringLiteral("姓名"), QStringLiteral("name"), QStringLiteral("input")},
          {QStringLiteral("联系电话"), QStringLiteral("phone"), QStringLiteral("input")},
          {QStringLiteral("电子邮箱"), QStringLiteral("email"), QStringLiteral("input")},
          {QStringLiteral("标题"), QStringLiteral("title"), QStringLiteral("input")},
          {QStringLiteral("内容"), QStringLiteral("content"), QStringLiteral("textarea")}}},
        {QStringLiteral("/mail/land/index.do"),
         QStringLiteral("违法举报"),
         QStringLiteral("JB"),
         {{QStringLiteral("举报人"), QStringLiteral("reporter"), QStringLiteral("input")},
          {QStringLiteral("联系电话"), QStringLiteral("phone"), QStringLiteral("input")},
          {QStringLiteral("违法类别"), QStringLiteral("category"), QStringLiteral("土地|矿产")},
          {QStringLiteral("违法地点"), QStringLiteral("place"), QStringLiteral("input")},
          {QStringLiteral("违法时间"), QStringLiteral("time"), QStringLiteral("input")},
          {QStringLiteral("违法事实"), QStringLiteral("facts"), QStringLiteral("textarea")}}},
    };
    return forms;
}

QString mailFormControl(const MailFormField &field)
{
    if (field.kind == QLatin1String("input"))
        return QStringLiteral("<input name=\"%1\">").arg(field.name);
    if (field.kind == QLatin1String("textarea"))
        return QStringLiteral("<textarea name=\"%1\" rows=\"5\"></textarea>").arg(field.name);
    // A kind that is neither of the two words above is taken as an option list: "土地|矿产" gives two
    // options, and a misspelt "input" would give a select with that one word.
    QString options;
    for (const QString &option : field.kind.split(QLatin1Char('|')))
        options += QStringLiteral("<option value=\"%1\">%1</option>").arg(option);
    return QStringLiteral("<select name=\"%1\">%2</select>").arg(field.name, options);
}

QString mailFormBody(const MailForm &form)
{
    QString controls;
    for (const MailFormField &field : form.fields)
        controls += QStringLiteral("<label>%1%2</label>").arg(field.caption, mailFormControl(field));
    return QStringLiteral("<form method=\"post\" action=\"%1\" accept-charset=\"utf-8\">%2<button type=\"submit\">提交</button></form>")
        .arg(form.path, controls);
}

QString mailFormReceipt(const MailForm &form, const PostedRequest &request, int number)
{
    QString rows;
    for (const MailFormField &field : form.fields)
        rows += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(field.caption, request.field(field.name).toHtmlEscaped());
    // The number is padded to at least three digits, so 7 ends the receipt number in 007, while
    // 1234 keeps its four digits.
    return QStringLiteral("<p id=\"receipt\">您的信件已提交，编号 %1%2</p><table>%3</table>")
        .arg(form.receiptPrefix, QStringLiteral("20150612%1").arg(number, 3, 10, QLatin1Char('0')), rows);
}

RouteReply mailFormPage(SamplePortal &portal, const MailForm &form, const PostedRequest &request)
{
    QString body;
    if (request.method == "POST") {
        const QList<PostedRequest> all = portal.posted(form.path);
        // Only POSTs are counted, so opening the form does not move the receipt number on.
        const int posts = int(std::count_if(all.cbegin(), all.cend(), [](const PostedRequest &each) { return each.method == "POST"; }));
        body = mailFormReceipt(form, request, posts);
    } else {
        body = mailFormBody(form);
    }
    // This reports the cookie the request brought, not the one set below, so a first visit reads
    // as having no session although its reply sets one.
    const QString session = request.cookie.isEmpty() ? QStringLiteral("本次访问未带会话")
                                                     : QStringLiteral("本次访问带有会话 %1").arg(QString::fromUtf8(request.cookie).toHtmlEscaped());
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
        "<meta name=\"viewport\" content=\"width=device-width\"><style>"
        "body{font-family:sans-serif;margin:12px;font-size:15px;color:#333}label{display:block;margin:6px 0}"
        "input,select,textarea{width:100%;box-sizing:border-box;padding:6px;font-size:15px}"
        "button{width:100%;padding:8px;background:#3168b7;color:#fff;border:0;font-size:16px;margin-top:8px}"
        "#session{color:#808080;font-size:12px;word-break:break-all}#receipt{color:#3168b7;font-size:17px}"
        "table{width:100%;border-collapse:collapse;font-size:13px}th{width:30%;text-align:left;color:#808080;font-weight:normal}"
        "th,td{border-bottom:1px solid #ddd;padding:4px}"
        "</style></head><body><h3>%1</h3>%2<p id=\"session\">%3</p></body></html>")
                             .arg(form.title, body, session);
    RouteReply reply = RouteReply::html(html.toUtf8());
    // Id128 writes the id as 32 hex digits without braces or hyphens. The path /mail covers both
    // forms, so a session set by one is also sent to the other.
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), "JSESSIONID=" + QUuid::createUuid().toByteArray(QUuid::Id128) + "; Path=/mail"));
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
    return reply;
}

} // namespace

void MailFormRoutes::install(SamplePortal &portal)
{
    for (const MailForm &form : mailForms())
        portal.addRoute(form.path, [&portal, form](const PostedRequest &request) { return mailFormPage(portal, form, request); });
}
