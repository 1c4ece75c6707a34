// Launches the client in-process over a warm cache with the portal stopped, and times how long
// it takes until the first channel shows its cached list (and until the launch has settled with
// the home menu open), with where that time goes: the outside services and the window, the
// home-menu request until the shell is built, and the screens until the list shows. Against it:
// a bare Qt window that paints 20 rows of text. Prints the medians of a few runs and the ratio.
// The cache is warmed by one launch against the sample-portal executable beside this build.
#include "BenchSupport.h"

#include "shell/AppDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"
#include "util/JdbcDataSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int runs = 5;
const QString headline = QStringLiteral("山河资源部召开第一季度例行新闻发布会");

bool showsHeadline(QWidget *root)
{
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [](QLabel *label) { return label->text() == headline && label->isVisible(); });
}

struct LaunchTimes
{
    double window = -1;
    double shell = -1;
    double list = -1;
    double settled = -1;
};

LaunchTimes launchOnce()
{
    platform::Application &application = platform::Application::sharedApplication();
    application.reset();
    auto app = std::make_unique<AppDelegate>();
    bool settled = false;
    QObject::connect(app.get(), &AppDelegate::launchSettled, [&settled] { settled = true; });
    LaunchTimes times;
    QElapsedTimer clock;
    QObject::connect(app.get(), &AppDelegate::windowCreated, [&] { times.window = clock.nsecsElapsed() / 1e6; });
    QObject::connect(app.get(), &AppDelegate::shellShown, [&] { times.shell = clock.nsecsElapsed() / 1e6; });
    clock.start();
    application.setDelegate(app.get());
    application.launch({});
    if (BenchSupport::spinUntil([&] { return app->rootNavigation() && showsHeadline(app->rootNavigation()->view()); }))
        times.list = clock.nsecsElapsed() / 1e6;
    if (BenchSupport::spinUntil([&] { return settled; }))
        times.settled = clock.nsecsElapsed() / 1e6;
    application.reset();
    return times;
}

class TwentyRows : public QWidget
{
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (int row = 0; row < 20; ++row)
            painter.drawText(QRect(15, row * 28, width() - 30, 28), Qt::AlignVCenter, QStringLiteral("%1 %2").arg(headline).arg(row));
        painted = true;
    }
};

double bareWindowOnce()
{
    QElapsedTimer clock;
    clock.start();
    TwentyRows window;
    window.resize(platform::Screen::size());
    window.show();
    BenchSupport::spinUntil([&] { return window.painted; });
    return clock.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApp(argc, argv);
    QTemporaryDir home;
    platform::AppHome::setRoot(home.path());
    platform::Settings &settings = platform::Settings::instance();

    QProcess portal;
    const std::optional<QString> started = BenchSupport::startSamplePortal(portal);
    if (!started)
        return 1;
    const QString base = *started;
    for (const char *key : {"portal-url", "lookup-url", "interaction-url"})
        settings.setCommandLineValue(QString::fromLatin1(key), base);
    JdbcDataSource::resetForTests();
    const LaunchTimes warm = launchOnce();
    portal.kill();
    portal.waitForFinished();
    if (warm.list < 0) {
        std::fprintf(stderr, "the warming launch did not show the list\n");
        return 1;
    }

    QList<double> windows;
    QList<double> shells;
    QList<double> lists;
    QList<double> settles;
    QList<double> bare;
    for (int run = 0; run < runs; ++run) {
        const LaunchTimes times = launchOnce();
        windows.append(times.window);
        shells.append(times.shell - times.window);
        lists.append(times.list);
        settles.append(times.settled);
        bare.append(bareWindowOnce());
    }
    const double list = median(lists);
    std::printf("launch to the first cached list, portal stopped (median of %d): %.1f ms\n", runs, list);
    std::printf("  outside services, location and the window: %.1f ms\n", median(windows));
    std::printf("  home-menu request until the shell is built: %.1f ms\n", median(shells));
    std::printf("  screens until the list shows (the rest): %.1f ms\n", list - median(windows) - median(shells));
    std::printf("launch to settled, home menu open (median of %d): %.1f ms\n", runs, median(settles));
    std::printf("bare Qt window painting 20 rows (median of %d): %.1f ms\n", runs, median(bare));
    std::printf("ratio, launch to list / bare window: %.1f\n", list / median(bare));
    return 0;
}
