// Times an article from the screen's push to its composed page painted (the web view's load of
// the page with the body finished, then a grab of the window), for ten articles one after the
// other: answered by the sample portal (first reading, no offline copy), and from the offline
// copy while the portal drops every content request. Against it: a bare web view, made for each
// page as the screen makes its own, loading the same HTML string. Each series runs in a fresh process, so its first article meets a cold web
// engine and its tenth a warm one. Then opens and closes 50 articles in this process and prints
// its resident memory after the 20th and the 50th. Prints the figures, the ratios and whether
// the goals are met. Articles come from the sample-portal executable beside this build.
#include "BenchSupport.h"

#include "columns/InfoTableService.h"
#include "columns/ListItemReply.h"
#include "reading/ArticlePage.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "util/ServerAddresses.h"
#include "platform/core/AppHome.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

constexpr int seriesLength = 10;
constexpr int memoryOpens = 50;
constexpr int memoryFirstLook = 20;
constexpr double goalMs = 300;
constexpr double goalRatio = 2;
constexpr double goalGrowth = 0.10;
const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
// The lists whose articles are opened, in this order.
const QString listIds = QStringLiteral("24,101,102,103,104,105,106,107,108,201,202,203,22,1001,2201");

// The article rows (types 1 to 3) of the sample lists, in list order; empty on failure.
QList<TitleEntity> sampleArticles()
{
    std::optional<QString> reply;
    bool failed = false;
    // The request goes with this call, so its steps never reach the locals after it returns.
    QObject owner;
    InfoTableService(&owner).requsetInfoList({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infolist.do"))},
                                              {QStringLiteral("resourceid"), listIds},
                                              {QStringLiteral("page"), QStringLiteral("100")}},
                                             [&](const QString &text) { reply = text; }, [&](const Failure &) { failed = true; });
    if (!BenchSupport::spinUntil([&] { return reply || failed; }) || !reply)
        return {};
    QList<TitleEntity> articles;
    for (const QVariant &group : ListItemReply::resourceGroups(*reply).value_or(QVariantList())) {
        for (const QVariant &item : ListItemReply::items(group.toMap()).value_or(QVariantList())) {
            const TitleEntity record = ListItemReply::titleEntity(ReplyObject(group), ReplyObject(item));
            if (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(record.infoType.value_or(QString())))
                articles.append(record);
        }
    }
    return articles;
}

// Runs a script in the page and waits for its text result.
QString evaluate(platform::WebView *web, const QString &script)
{
    std::optional<QString> answer;
    web->stringByEvaluatingJavaScriptFromString(script, [&](const QString &result) { answer = result; });
    BenchSupport::spinUntil([&] { return answer.has_value(); });
    return answer.value_or(QString());
}

// Whether the page shows the article: its summary opens the body, from the portal or the copy.
bool showsArticle(platform::WebView *web, const TitleEntity &record)
{
    return evaluate(web, QStringLiteral("document.body ? document.body.innerText : ''")).contains(record.strInfoSubtext.value_or(QString()));
}

// A device window with a navigation whose root is a plain screen, as a list stands under an
// article.
class Stage
{
public:
    Stage()
    {
        m_navigation = new platform::NavigationController(new platform::ViewController);
        m_window.setRootViewController(m_navigation);
        m_window.show();
    }

    bool exposed() { return BenchSupport::spinUntil([this] { return m_window.windowHandle() && m_window.windowHandle()->isExposed(); }); }
    QWidget *window() { return &m_window; }

    // Pushes the article screen and times it until its page has loaded and the window is
    // grabbed; the screen stays open. Negative when the page did not come.
    double open(const TitleEntity &record)
    {
        auto *screen = new BaseAnotherArticleViewController(record, ServerAddresses::portalInterface(QStringLiteral("infocontent.do")), {}, 0);
        m_screen = screen;
        QElapsedTimer clock;
        clock.start();
        m_navigation->pushViewController(screen, false);
        if (!BenchSupport::spinUntil([screen] { return screen->hasLoadedOnce(); }))
            return -1;
        m_window.grab();
        const double ms = clock.nsecsElapsed() / 1e6;
        return showsArticle(screen->webView(), record) ? ms : -1;
    }

    // Pops the open article and waits until it is gone.
    bool close()
    {
        m_navigation->popViewController(false);
        return BenchSupport::spinUntil([this] { return m_screen.isNull(); });
    }

private:
    platform::DeviceWindow m_window;
    QPointer<platform::NavigationController> m_navigation;
    QPointer<BaseAnotherArticleViewController> m_screen;
};

// A bare web view over the device window's area for the page, loading the HTML string and
// grabbed once loaded.
double bareOpen(QWidget *window, const QString &html, const TitleEntity &record)
{
    platform::WebView web(QRectF(0, platform::Screen::statusBarHeight, platform::Screen::width(), platform::Screen::height() - 64), window);
    web.show();
    bool loaded = false;
    QObject::connect(&web, &platform::WebView::didFinishLoad, [&loaded] { loaded = true; });
    QElapsedTimer clock;
    clock.start();
    web.loadHTMLString(html);
    if (!BenchSupport::spinUntil([&] { return loaded; }))
        return -1;
    window->grab();
    const double ms = clock.nsecsElapsed() / 1e6;
    return showsArticle(&web, record) ? ms : -1;
}

// One series in this process: the ten articles opened and closed one after the other, or
// their pages in a bare web view. Prints one time a line.
int runSeries(const QString &kind)
{
    const QList<TitleEntity> articles = sampleArticles().mid(0, seriesLength);
    if (articles.size() < seriesLength) {
        std::fprintf(stderr, "the sample lists hold fewer than %d articles\n", seriesLength);
        return 1;
    }
    Stage stage;
    if (!stage.exposed())
        return 1;
    for (const TitleEntity &record : articles) {
        double ms = -1;
        if (kind == QLatin1String("bare")) {
            const std::optional<QString> copy = BaseInfoPageLocalStorage().infoText(record.strInfoId.value_or(QString()));
            if (copy)
                ms = bareOpen(stage.window(), BaseAnotherArticleViewController::javaScript()
                                                  + ArticlePage::compose(record, BaseInfoPageLocalStorage::fontDelta(), ArticlePage::Form::Full, *copy),
                              record);
        } else {
            ms = stage.open(record);
            if (!stage.close())
                ms = -1;
        }
        if (ms < 0) {
            std::fprintf(stderr, "article %s did not show\n", qPrintable(record.strInfoId.value_or(QString())));
            return 1;
        }
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
    }
    return 0;
}

// Steers the sample portal over its test API.
bool postTestApi(const QString &base, const QString &path, const QList<QPair<QString, QString>> &fields)
{
    QNetworkAccessManager network;
    QUrlQuery form;
    for (const auto &[name, value] : fields)
        form.addQueryItem(name, value);
    QNetworkRequest request{QUrl(base + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    return BenchSupport::spinUntil([&] { return reply->isFinished(); }) && reply->error() == QNetworkReply::NoError;
}

// Runs one series in a fresh process over the same app home and portal; its times, or none.
QList<double> childSeries(const QString &kind, const QString &home, const QString &base)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--series"), kind, QStringLiteral("--home"), home, QStringLiteral("--portal-url"), base});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s series failed\n", qPrintable(kind));
        return {};
    }
    QList<double> times;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            times.append(line.trimmed().toDouble());
    }
    return times.size() == seriesLength ? times : QList<double>();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

const char *verdict(bool met)
{
    return met ? "met" : "not met";
}

void printSeries(const char *name, const QList<double> &times)
{
    std::printf("  %-42s %9.1f %9.1f %13.1f\n", name, times.first(), times.last(), median(times.mid(1)));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // The pages' console messages say nothing about the times.
    qputenv("QT_LOGGING_RULES", "js=false");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApp(argc, argv);
    // As the client's main does: the pages' font family stands for the system's Chinese font.
    platform::WebViewProfile::shared().installFontFallback(QStringLiteral("DODARAR"), QStringLiteral("zh-cn"));
    platform::Settings &settings = platform::Settings::instance();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 7 && arguments.at(1) == QLatin1String("--series")) {
        platform::AppHome::setRoot(arguments.at(4));
        for (const char *key : {"portal-url", "lookup-url", "interaction-url"})
            settings.setCommandLineValue(QString::fromLatin1(key), arguments.at(6));
        return runSeries(arguments.at(2));
    }

    QTemporaryDir home;
    platform::AppHome::setRoot(home.path());
    QProcess portal;
    const std::optional<QString> started = BenchSupport::startSamplePortal(portal);
    if (!started)
        return 1;
    const QString base = *started;
    for (const char *key : {"portal-url", "lookup-url", "interaction-url"})
        settings.setCommandLineValue(QString::fromLatin1(key), base);

    // First readings store the copies that the offline series and the bare web view show.
    const QList<double> portalTimes = childSeries(QStringLiteral("portal"), home.path(), base);
    const bool dropping = postTestApi(base, QStringLiteral("/__test__/behaviour"), {{QStringLiteral("path"), contentPath}, {QStringLiteral("kind"), QStringLiteral("drop")}});
    const QList<double> offlineTimes = dropping ? childSeries(QStringLiteral("offline"), home.path(), base) : QList<double>();
    const bool reset = postTestApi(base, QStringLiteral("/__test__/reset"), {});
    const QList<double> bareTimes = childSeries(QStringLiteral("bare"), home.path(), base);
    if (portalTimes.isEmpty() || offlineTimes.isEmpty() || bareTimes.isEmpty() || !reset)
        return 1;

    std::printf("article, push to composed page painted (ms)      first     tenth   median 2nd-10th\n");
    printSeries("from the sample portal (first reading)", portalTimes);
    printSeries("from the offline copy (content dropped)", offlineTimes);
    printSeries("bare platform::WebView, same HTML string", bareTimes);
    std::printf("  (each series in a fresh process: the first meets a cold web engine)\n");
    const double bareWarm = bareTimes.last();
    for (const auto &[name, times] : {std::pair{"portal", portalTimes}, std::pair{"offline copy", offlineTimes}}) {
        const double warm = times.last();
        const double ratio = warm / bareWarm;
        std::printf("%s: first/bare %.2f, tenth/bare %.2f; goal (tenth) <= %.0f ms %s, <= %.0fx bare %s\n", name,
                    times.first() / bareTimes.first(), ratio, goalMs, verdict(warm <= goalMs), goalRatio, verdict(ratio <= goalRatio));
    }

    // Opening and closing many articles: the client process's resident memory (the pages'
    // renderer runs in a process of its own).
    const QList<TitleEntity> articles = sampleArticles();
    Stage stage;
    if (articles.isEmpty() || !stage.exposed())
        return 1;
    double afterFirstLook = -1;
    for (int n = 1; n <= memoryOpens; ++n) {
        if (stage.open(articles.at((n - 1) % articles.size())) < 0 || !stage.close()) {
            std::fprintf(stderr, "opening article %d failed\n", n);
            return 1;
        }
        if (n == memoryFirstLook)
            afterFirstLook = residentMegabytes();
    }
    const double afterAll = residentMegabytes();
    const double growth = afterAll / afterFirstLook;
    std::printf("resident memory over %d articles opened and closed (%lld different): after the %dth %.1f MB, after the %dth %.1f MB\n",
                memoryOpens, static_cast<long long>(std::min<qsizetype>(articles.size(), memoryOpens)), memoryFirstLook, afterFirstLook,
                memoryOpens, afterAll);
    std::printf("ratio %dth/%dth %.3f; goal within %.0f %% %s\n", memoryOpens, memoryFirstLook, growth, goalGrowth * 100,
                verdict(std::abs(growth - 1) <= goalGrowth));
    portal.kill();
    portal.waitForFinished();
    return 0;
}
