#include "BrokeRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

const QString brokeMediaPrefix = QStringLiteral("/media/broke/");
constexpr int brokeDefaultPageSize = 10;

// What a list row carries of a report.
const QStringList brokeListFields{QStringLiteral("id"),        QStringLiteral("title"),     QStringLiteral("name"),
                                  QStringLiteral("headurl"),   QStringLiteral("picpath"),   QStringLiteral("videopath"),
                                  QStringLiteral("audiopath"), QStringLiteral("time"),      QStringLiteral("isreply"),
                                  QStringLiteral("classify")};

class BrokeStore
{
public:
    explicit BrokeStore(const SampleData &data)
    {
        const QJsonObject sample = QJsonDocument::fromJson(data.file(QStringLiteral("reports/reports.json"))).object();
        m_groups = sample.value(QStringLiteral("groups")).toArray();
        for (const QJsonValue &column : sample.value(QStringLiteral("columns")).toArray())
            m_columns.append(column.toString());
        for (const QJsonValue &report : sample.value(QStringLiteral("reports")).toArray()) {
            m_reports.append(report.toObject());
            m_lastId = qMax(m_lastId, report.toObject().value(QStringLiteral("id")).toString().toLongLong());
        }
    }

    QJsonArray groups() const { return m_groups; }
    bool isReportColumn(const QString &classid) const { return m_columns.contains(classid); }

    QList<QJsonObject> filedBy(const QString &loginid) const
    {
        QList<QJsonObject> filed;
        for (const QJsonObject &report : m_reports) {
            if (report.value(QStringLiteral("loginid")).toString() == loginid)
                filed.append(report);
        }
        return filed;
    }
    const QList<QJsonObject> &all() const { return m_reports; }

    QJsonObject find(const QString &id) const
    {
        for (const QJsonObject &report : m_reports) {
            if (report.value(QStringLiteral("id")).toString() == id)
                return report;
        }
        return {};
    }

    // Keeps the report and its files; answers its id.
    QString add(const PostedRequest &request)
    {
        const QString id = QString::number(++m_lastId);
        const QString content = request.field(QStringLiteral("content"));
        const QString title = request.field(QStringLiteral("title"));
        QString classname;
        for (const QJsonValue &group : m_groups) {
            if (group.toObject().value(QStringLiteral("classid")).toString() == request.field(QStringLiteral("classid")))
                classname = group.toObject().value(QStringLiteral("classname")).toString();
        }
        const QDateTime now = QDateTime::currentDateTime();
        QJsonObject report{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), title.isEmpty() ? content : title},
                           {QStringLiteral("name"), QString()},
                           {QStringLiteral("headurl"), QString()},
                           {QStringLiteral("picpath"), QString()},
                           {QStringLiteral("videopath"), QString()},
                           {QStringLiteral("audiopath"), QString()},
                           {QStringLiteral("time"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                           {QStringLiteral("isreply"), QStringLiteral("false")},
                           {QStringLiteral("classify"), classname},
                           {QStringLiteral("classid"), request.field(QStringLiteral("classid"))},
                           {QStringLiteral("loginid"), request.field(QStringLiteral("loginid"))},
                           {QStringLiteral("isopen"), request.field(QStringLiteral("isopen"))},
                           {QStringLiteral("contact"), request.field(QStringLiteral("contact"))},
                           {QStringLiteral("createtime"), QString::number(now.toMSecsSinceEpoch())},
                           {QStringLiteral("content"), content.toHtmlEscaped()},
                           {QStringLiteral("replytime"), QString()},
                           {QStringLiteral("replycontent"), QString()}};
        const QHash<QString, QString> keys{{QStringLiteral("picfile"), QStringLiteral("picpath")},
                                           {QStringLiteral("audiofile"), QStringLiteral("audiopath")},
                                           {QStringLiteral("videofile"), QStringLiteral("videopath")}};
        for (const PostedFile &file : request.files) {
            if (!keys.contains(file.field))
                continue;
            const QString path = brokeMediaPrefix + id + QLatin1Char('/') + file.field + QLatin1Char('/') + QFileInfo(file.fileName).fileName();
            m_files.insert(path, file);
            report.insert(keys.value(file.field), path);
        }
        m_reports.prepend(report);
        return id;
    }

    const PostedFile *file(const QString &path) const
    {
        const auto found = m_files.constFind(path);
        return found == m_files.cend() ? nullptr : &*found;
    }

private:
    QJsonArray m_groups;
    QStringList m_columns;
    QList<QJsonObject> m_reports;
    qint64 m_lastId = 0;
    QHash<QString, PostedFile> m_files;
};

RouteReply brokePage(const QList<QJsonObject> &reports, const PostedRequest &request, const QUrl &base)
{
    bool anchored = false;
    const qint64 maxid = request.field(QStringLiteral("maxid")).toLongLong(&anchored);
    bool sized = false;
    const int pageSize = request.field(QStringLiteral("pagesize")).toInt(&sized);
    const int wanted = sized && pageSize > 0 ? pageSize : brokeDefaultPageSize;
    QJsonArray page;
    for (const QJsonObject &report : reports) {
        if (page.size() == wanted)
            break;
        if (anchored && report.value(QStringLiteral("id")).toString().toLongLong() >= maxid)
            continue;
        QJsonObject row;
        for (const QString &field : brokeListFields) {
            const QJsonValue value = report.value(field);
            const bool address = field == QLatin1String("headurl") || field.endsWith(QLatin1String("path"));
            row.insert(field, address ? SampleJson::onPortal(value, base) : value);
        }
        page.append(row);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("infolist"), page}});
}

} // namespace

void BrokeRoutes::install(SamplePortal &portal)
{
    auto store = std::make_shared<BrokeStore>(portal.data());
    const QString broke = SampleJson::interfaces + QStringLiteral("broke/");
    portal.addRoute(broke + QStringLiteral("group.do"), [store](const PostedRequest &) { return RouteReply::json(store->groups().toVariantList()); });
    portal.addRoute(broke + QStringLiteral("list.do"), [store, &portal](const PostedRequest &request) {
        const QString classid = request.field(QStringLiteral("classid"));
        if (classid.isEmpty())
            return RouteReply::json(QJsonObject{{QStringLiteral("infolist"), QJsonArray()}});
        if (!store->isReportColumn(classid))
            return RouteReply::json(QJsonObject{});
        return brokePage(store->all(), request, portal.baseUrl());
    });
    portal.addRoute(broke + QStringLiteral("mylist.do"), [store, &portal](const PostedRequest &request) {
        const QString loginid = request.field(QStringLiteral("loginid"));
        return brokePage(loginid.isEmpty() ? QList<QJsonObject>() : store->filedBy(loginid), request, portal.baseUrl());
    });
    portal.addRoute(broke + QStringLiteral("detail.do"), [store](const PostedRequest &request) {
        const QJsonObject report = store->find(request.field(QStringLiteral("infoid")));
        if (report.isEmpty())
            return RouteReply::json(QJsonObject{});
        QJsonObject detail;
        for (const QString &field : {QStringLiteral("id"), QStringLiteral("createtime"), QStringLiteral("content"),
                                     QStringLiteral("replytime"), QStringLiteral("replycontent")})
            detail.insert(field, report.value(field));
        return RouteReply::json(detail);
    });
    portal.addRoute(broke + QStringLiteral("brokeadd.do"), [store](const PostedRequest &request) {
        if (request.field(QStringLiteral("content")).isEmpty())
            return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("false")}});
        store->add(request);
        return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("true")}});
    });
    const SampleData &data = portal.data();
    portal.addPrefixRoute(brokeMediaPrefix, [store, &data](const PostedRequest &request) {
        if (const PostedFile *kept = store->file(request.path))
            return RouteReply::file(kept->data, kept->contentType.toUtf8());
        const QString name = request.path.mid(brokeMediaPrefix.size());
        if (name == QLatin1String("clip.mp4"))
            return RouteReply::file(data.file(QStringLiteral("videos/clip.mp4")), "video/mp4");
        const QByteArray voice = data.file(QStringLiteral("reports"), name);
        return voice.isEmpty() || !name.endsWith(QLatin1String(".mp3")) ? RouteReply::notFound() : RouteReply::file(voice, "audio/mpeg");
    });
}
