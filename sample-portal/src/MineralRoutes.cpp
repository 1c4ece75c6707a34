/*
 * Serves a search page that holds the form and its results together. mineralPage filters the
 * registrations in the sample data through matches, renders each hit with resultTable and rebuilds
 * the form with the values just submitted. It keeps nothing between requests, so each answer
 * depends only on the request and the data file.
 */
#include "MineralRoutes.h"

#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Used both as the route and as the form's action, so the page posts back to itself.
const QString mineralPath = QStringLiteral("/mail/mineral/index.do");

// The result page's captions and the registration keys they show, in order.
const QList<QPair<QString, QString>> &mineralFields()
{
    static const QList<QPair<QString, QString>> fields{
        {QStringLiteral("许可证号"), QStringLiteral("licence")},   {QStringLiteral("项目名称"), QStringLiteral("project")},
        {QStringLiteral("探矿权人"), QStringLiteral("holder")},    {QStringLiteral("勘察单位"), QStringLiteral("unit")},
        {QStringLiteral("勘查矿种"), QStringLiteral("mineral")},   {QStringLiteral("有效期"), QStringLiteral("valid")},
        {QStringLiteral("极值坐标"), QStringLiteral("coordinates")}, {QStringLiteral("面积"), QStringLiteral("area")},
        {QStringLiteral("地理位置"), QStringLiteral("location")},  {QStringLiteral("发证机关"), QStringLiteral("authority")},
    };
    return fields;
}

// The conditions must all hold, and an empty one is skipped. The kind has to be equal, while
// licence, project and holder need only contain the trimmed text, with case respected: "12" finds
// licence "A123", but "a12" does not.
bool matches(const QJsonObject &registration, const PostedRequest &request)
{
    const QString kind = request.field(QStringLiteral("kind"));
    if (!kind.isEmpty() && registration.value(QStringLiteral("kind")).toString() != kind)
        return false;
    for (const char *key : {"licence", "project", "holder"}) {
        const QString asked = request.field(QString::fromLatin1(key)).trimmed();
        if (!asked.isEmpty() && !registration.value(QString::fromLatin1(key)).toString().contains(asked))
            return false;
    }
    return true;
}

QString option(const QString &value, const QString &chosen)
{
    return QStringLiteral("<option value=\"%1\"%2>%1</option>").arg(value, value == chosen ? QStringLiteral(" selected") : QString());
}

QString input(const QString &caption, const QString &name, const PostedRequest &request)
{
    // Escaping also covers the double quote, so a typed one cannot end the value attribute early.
    return QStringLiteral("<label>%1<input name=\"%2\" value=\"%3\"></label>")
        .arg(caption, name, request.field(name).toHtmlEscaped());
}

QString resultTable(const QJsonObject &registration)
{
    QString rows;
    // A key the registration lacks still gets its row, with an empty cell, so the tables keep the
    // same shape.
    for (const auto &[caption, key] : mineralFields())
        rows += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(caption, registration.value(key).toString().toHtmlEscaped());
    return QStringLiteral("<table>%1</table>").arg(rows);
}

RouteReply mineralPage(const SamplePortal &portal, const PostedRequest &request)
{
    const QString kind = request.field(QStringLiteral("kind"));
    QString results;
    // The form's select sends "kind" with each search, so its absence marks a first visit, which
    // shows the form without a count. A "kind" that is present but empty still searches, across
    // both kinds.
    if (request.hasField(QStringLiteral("kind"))) {
        int found = 0;
        const QVariantList registrations = portal.data().json(QStringLiteral("lookups/mineral.json")).toMap().value(QStringLiteral("registrations")).toList();
        for (const QVariant &value : registrations) {
            const QJsonObject registration = QJsonObject::fromVariantMap(value.toMap());
            if (!matches(registration, request))
                continue;
            results += resultTable(registration);
            ++found;
        }
        // The total is known only after the loop, so its line is put in front afterwards; a search
        // without hits still says 0.
        results.prepend(QStringLiteral("<p id=\"count\">共找到 %1 条登记</p>").arg(found));
    }
    // The "%;" in the styles is no marker, since arg replaces only % followed by a number. The
    // seven values go in together, so a "%1" typed by the visitor is not replaced in turn.
    const QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>矿业权登记查询</title>"
        "<meta name=\"viewport\" content=\"width=device-width\"><style>"
        "body{font-family:sans-serif;margin:12px;font-size:15px;color:#333}label{display:block;margin:6px 0}"
        "input,select{width:100%;box-sizing:border-box;padding:6px;font-size:15px}"
        "button{width:100%;padding:8px;background:#3168b7;color:#fff;border:0;font-size:16px;margin-top:8px}"
        "table{width:100%;border-collapse:collapse;margin:10px 0;font-size:13px}"
        "th{width:30%;text-align:left;color:#808080;font-weight:normal}th,td{border-bottom:1px solid #ddd;padding:4px}"
        "</style></head><body><form method=\"post\" action=\"%1\">"
        "<label>类型<select name=\"kind\">%2%3</select></label>%4%5%6<button type=\"submit\">查询</button></form>%7</body></html>")
                             .arg(mineralPath, option(QStringLiteral("探矿权"), kind), option(QStringLiteral("采矿权"), kind),
                                  input(QStringLiteral("许可证号"), QStringLiteral("licence"), request),
                                  input(QStringLiteral("项目名称"), QStringLiteral("project"), request),
                                  input(QStringLiteral("矿业权人"), QStringLiteral("holder"), request), results);
    return RouteReply::html(html.toUtf8());
}

} // namespace

void MineralRoutes::install(SamplePortal &portal)
{
    portal.addRoute(mineralPath, [&portal](const PostedRequest &request) { return mineralPage(portal, request); });
}
