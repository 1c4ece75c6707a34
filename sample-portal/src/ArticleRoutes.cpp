/*
 * Builds articles from the sample data and serves them as a JSON body fragment, a full source
 * page, a short share page and attached files. Listed items are combined with shared content from
 * articles/content.json into one index by id, which the article routes share and which is built at
 * the first lookup. Article text stays unescaped in the index and is escaped when HTML is written.
 * The file route does not use the index and reads its data on each request.
 */
#include "ArticleRoutes.h"

#include "SampleJson.h"
#include "SamplePdf.h"
#include "SamplePortal.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString sourcePagePrefix = QStringLiteral("/articles/source/");
const QString sharePagePrefix = QStringLiteral("/articles/share/");
const QString articleFilesPrefix = QStringLiteral("/articles/files/");
// The lookup server's article page, the catalogue's sample article as its readers first link it.
const QString catalogueArticlePage = QStringLiteral("/Interface/art/article.jsp");
constexpr int composedParagraphs = 3;
constexpr int mostPictures = 5;

struct ArticleLink
{
    QString label;
    QString text;
    QString href;
};

struct Article
{
    QString title;
    QString source;
    QString summary;
    QStringList paragraphs;
    QStringList pictures;
    QList<ArticleLink> links;
};

using ArticleIndex = QHash<QString, Article>;

// Data that does not parse gives an empty object, so callers see absent keys as empty strings and
// arrays instead of an error.
QJsonObject jsonObjectOf(const SampleData &data, const QString &relativePath)
{
    return QJsonDocument::fromJson(data.file(relativePath)).object();
}

QStringList textsOf(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &value : array)
        texts.append(value.toString());
    return texts;
}

QList<ArticleLink> linksOf(const QJsonObject &content)
{
    QList<ArticleLink> links;
    for (const QJsonValue &value : content.value(QStringLiteral("links")).toArray()) {
        const QJsonObject link = value.toObject();
        links.append({link.value(QStringLiteral("label")).toString(), link.value(QStringLiteral("text")).toString(),
                      link.value(QStringLiteral("href")).toString()});
    }
    return links;
}

// The item's summary and paragraphs, 1 to 5 pictures (its own first) and the content's links.
// An item that brings its own paragraphs (a published reply) is told in them.
Article composedArticle(const QString &id, const QJsonObject &item, const QJsonObject &content)
{
    // The filler paragraphs and pictures are all picked from this one number, so an article's
    // choice follows from its id and not from chance.
    const quint32 seed = SampleJson::seedOf(id);
    Article article{item.value(QStringLiteral("titletext")).toString(), item.value(QStringLiteral("source")).toString(),
                    item.value(QStringLiteral("titlesubtext")).toString(), {}, {}, {}};
    const QStringList pool = textsOf(content.value(QStringLiteral("paragraphs")).toArray());
    // The presence of the key decides, not its content: an item with an empty array gets no filler
    // paragraphs.
    if (item.contains(QStringLiteral("paragraphs"))) {
        article.paragraphs = textsOf(item.value(QStringLiteral("paragraphs")).toArray());
    } else {
        // Takes every third entry, starting from the seed and wrapping round. With seed 7 and a
        // pool of 10 the indexes are 7, 0 and 3. A pool of three would give the same paragraph
        // three times. The test for an empty pool also keeps the remainder from dividing by zero.
        for (int n = 0; n < composedParagraphs && !pool.isEmpty(); ++n)
            article.paragraphs.append(pool.at(int((seed + quint32(n) * 3) % quint32(pool.size()))));
    }
    const QStringList pictures = textsOf(content.value(QStringLiteral("pictures")).toArray());
    // The item's own pictures are one comma-separated string; empty pieces are dropped and the
    // list is cut at five.
    article.pictures = item.value(QStringLiteral("imageurl")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, mostPictures);
    // Gives 1 to 5: seed 7 wants 1 + 7 % 5 = 3 pictures, so an item with two of its own gets one
    // more. An item that already has more than wanted keeps them all.
    const int wanted = 1 + int(seed % mostPictures);
    for (quint32 n = 0; article.pictures.size() < wanted && !pictures.isEmpty(); ++n)
        article.pictures.append(pictures.at(int((seed + n) % quint32(pictures.size()))));
    article.links = linksOf(content);
    return article;
}

// The type is read as a JSON string; a numeric value would read as empty and leave the item out.
bool isArticleItem(const QJsonObject &item)
{
    const QString type = item.value(QStringLiteral("infotype")).toString();
    return type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("3");
}

// Later inserts replace earlier ones under the same id. The about page and the catalogue sample
// come after the listed items and so win over an item that shares their id.
ArticleIndex readArticles(const SampleData &data)
{
    const QJsonObject content = jsonObjectOf(data, QStringLiteral("articles/content.json"));
    ArticleIndex index;
    for (const QJsonObject &item : data.listedItems()) {
        const QString id = item.value(QStringLiteral("titleid")).toString();
        if (!id.isEmpty() && isArticleItem(item))
            index.insert(id, composedArticle(id, item, content));
    }

    const QJsonObject about = content.value(QStringLiteral("about")).toObject();
    index.insert(about.value(QStringLiteral("titleid")).toString(),
                 Article{about.value(QStringLiteral("title")).toString(), QString(), QString(),
                         textsOf(about.value(QStringLiteral("paragraphs")).toArray()), {}, {}});

    // The catalogue's one sample article, with its own pictures and the content's links.
    const QJsonObject sample = content.value(QStringLiteral("catalogue")).toObject();
    index.insert(sample.value(QStringLiteral("titleid")).toString(),
                 Article{sample.value(QStringLiteral("title")).toString(), sample.value(QStringLiteral("source")).toString(), QString(),
                         textsOf(sample.value(QStringLiteral("paragraphs")).toArray()),
                         textsOf(sample.value(QStringLiteral("pictures")).toArray()), linksOf(content)});
    return index;
}

QString portalAddress(const QString &address, const QUrl &base)
{
    return SampleJson::onPortal(address, base).toString();
}

// The fragment the client puts into its own page: paragraphs with the pictures between them,
// then the links.
QString bodyOf(const Article &article, const QUrl &base)
{
    // Works on a copy, so that the summary can go first without changing the indexed article.
    QStringList paragraphs = article.paragraphs;
    if (!article.summary.isEmpty())
        paragraphs.prepend(article.summary);
    QString body;
    // Runs to the longer of the two lists. Three paragraphs and two pictures give text, picture,
    // text, picture, text; when pictures outnumber paragraphs, the rest follow one after another.
    for (qsizetype n = 0; n < std::max(paragraphs.size(), article.pictures.size()); ++n) {
        if (n < paragraphs.size())
            body += QStringLiteral("<p>%1</p>").arg(paragraphs.at(n).toHtmlEscaped());
        if (n < article.pictures.size())
            body += QStringLiteral("<p style=\"text-align:center\"><img src=\"%1\"></p>").arg(portalAddress(article.pictures.at(n), base));
    }
    // The three values are filled in by one arg call, so a label that contains "%2" is not taken
    // for a placeholder. Chained calls would lose that.
    for (const ArticleLink &link : article.links)
        body += QStringLiteral("<p>%1<a href=\"%2\">%3</a></p>").arg(link.label.toHtmlEscaped(), portalAddress(link.href, base), link.text.toHtmlEscaped());
    return body;
}

QString sourcePageOf(const QString &id, const QUrl &base)
{
    return base.toString() + sourcePagePrefix + id + QStringLiteral(".html");
}

// The title is escaped here, but content goes in as it stands and must already be HTML. Both are
// filled in by a single arg call, so percent signs in an article's text are left alone.
QByteArray htmlPage(const QString &title, const QString &content)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>%1</title>\n"
                          "<style>body{margin:0;font-family:\"Noto Sans CJK SC\",sans-serif;background:#f5f5f5;color:#333;}"
                          "h1{margin:0;padding:14px 16px;font-size:18px;color:#fff;background:rgb(49,104,183);}"
                          "article{background:#fff;margin:10px;padding:12px 16px;line-height:1.7;font-size:15px;}"
                          "img{max-width:100%;}</style>\n</head>\n<body>\n<h1>%1</h1>\n<article>%2</article>\n</body>\n</html>\n")
        .arg(title.toHtmlEscaped(), content)
        .toUtf8();
}

// The id of "<prefix><id>.html", or nothing.
std::optional<QString> pageId(const QString &path, const QString &prefix)
{
    const QString suffix = QStringLiteral(".html");
    if (!path.endsWith(suffix))
        return std::nullopt;
    // The caller must have matched the prefix already. For "/articles/source/101011.html" this
    // takes 28 - 17 - 5 = 6 characters from position 17, giving "101011".
    return path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
}

QByteArray articleFileType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html"))
        return "text/html;charset=UTF-8";
    return "application/octet-stream";
}

} // namespace

void ArticleRoutes::install(SamplePortal &portal)
{
    // The handlers keep this reference, so the data must stay valid for as long as they can be
    // called.
    const SampleData &data = portal.data();
    // Read on first use: most portals of the tests never serve an article.
    auto index = std::make_shared<std::optional<ArticleIndex>>();
    // Each handler holds a copy of this lambda, but the copies share one index through the shared
    // pointer, so it is read once. The returned pointer leads into the hash and stays good because
    // nothing changes the index after it is filled. An unknown id gives nullptr.
    auto find = [&data, index](const QString &id) -> const Article * {
        if (!*index)
            index->emplace(readArticles(data));
        const auto found = (*index)->constFind(id);
        return found == (*index)->constEnd() ? nullptr : &found.value();
    };

    // The client gets the body as a fragment for its own page, plus the addresses of the source
    // and share pages, which the prefix routes below answer for the same id.
    portal.addRoute(SampleJson::interfaces + QStringLiteral("infocontent.do"), [&portal, find](const PostedRequest &request) {
        const QString id = request.field(QStringLiteral("titleid"));
        const Article *article = find(id);
        if (!article)
            return RouteReply::refusal(QStringLiteral("信息不存在"));
        const QUrl base = portal.baseUrl();
        return RouteReply::json(QJsonObject{{QStringLiteral("titlecontent"), bodyOf(*article, base)},
                                            {QStringLiteral("url"), sourcePageOf(id, base)},
                                            {QStringLiteral("downurl"), base.toString() + sharePagePrefix + id + QStringLiteral(".html")}});
    });
    portal.addPrefixRoute(sourcePagePrefix, [&portal, find](const PostedRequest &request) {
        const std::optional<QString> id = pageId(request.path, sourcePagePrefix);
        const Article *article = id ? find(*id) : nullptr;
        if (!article)
            return RouteReply::notFound();
        // An article without a source, such as the about page, gets no source line.
        const QString origin = article->source.isEmpty() ? QString() : QStringLiteral("<p>来源：%1</p>").arg(article->source.toHtmlEscaped());
        return RouteReply::html(htmlPage(article->title, origin + bodyOf(*article, portal.baseUrl())));
    });
    portal.addRoute(catalogueArticlePage, [&portal, find](const PostedRequest &) {
        // This address carries no id, so the article is fixed. The catalogue entry in
        // content.json, or a listed item, must use this titleid or the page is not found.
        const Article *article = find(QStringLiteral("101011"));
        if (!article)
            return RouteReply::notFound();
        return RouteReply::html(htmlPage(article->title, QStringLiteral("<p>来源：%1</p>").arg(article->source.toHtmlEscaped())
                                                             + bodyOf(*article, portal.baseUrl())));
    });
    portal.addPrefixRoute(sharePagePrefix, [&portal, find](const PostedRequest &request) {
        const std::optional<QString> id = pageId(request.path, sharePagePrefix);
        const Article *article = id ? find(*id) : nullptr;
        if (!article)
            return RouteReply::notFound();
        // value(0) gives an empty string when there are no paragraphs, where at(0) would be out of
        // range.
        const QString summary = article->summary.isEmpty() ? article->paragraphs.value(0) : article->summary;
        return RouteReply::html(htmlPage(article->title, QStringLiteral("<p>%1</p><p><a href=\"%2\">阅读全文</a></p><p>分享自山河资源客户端</p>")
                                                             .arg(summary.toHtmlEscaped(), sourcePageOf(*id, portal.baseUrl()))));
    });
    portal.addPrefixRoute(articleFilesPrefix, [&data](const PostedRequest &request) {
        const QString folder = QStringLiteral("articles/files");
        const QString name = request.path.mid(articleFilesPrefix.size());
        // A document is kept as its text and served as the PDF a portal holds.
        const QString pdf = QStringLiteral(".pdf");
        if (name.endsWith(pdf)) {
            // A request for "guide.pdf" reads "guide.txt" and converts it on each request. Empty
            // text counts as not found.
            const QByteArray text = data.file(folder, name.chopped(pdf.size()) + QStringLiteral(".txt"));
            return text.isEmpty() ? RouteReply::notFound() : RouteReply::file(SamplePdf::fromText(QString::fromUtf8(text)), "application/pdf");
        }
        // Other files go out as stored. An empty one gets the same not-found answer as above.
        const QByteArray file = data.file(folder, name);
        return file.isEmpty() ? RouteReply::notFound() : RouteReply::file(file, articleFileType(request.path));
    });
}
