#include "app/ClientOptions.h"
#include "app/EmbeddedPortal.h"
#include "app/HeadlessRun.h"

#include "shell/AppDelegate.h"
#include "shell/AppIdentity.h"
#include "shell/CatalogueAppDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/Application.h"
#include "platform/core/Bundle.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/Settings.h"
#include "platform/core/Screen.h"
#include "platform/media/WebFilePicker.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ScreenshotRecorder.h"
#include "platform/ui/WebViewProfile.h"

#include <QApplication>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace {

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    ClientOptions options;
    switch (options.parse(argumentList(argc, argv))) {
    case ClientOptions::Outcome::ShowHelp:
        out << options.helpText();
        return 0;
    case ClientOptions::Outcome::Error:
        err << options.errorText() << "\n\n" << options.helpText();
        return 2;
    case ClientOptions::Outcome::Run:
        break;
    }

    platform::Settings &settings = platform::Settings::instance();
    if (!platform::AppHome::setRoot(settings.value(QStringLiteral("home"), platform::AppHome::defaultRoot()))) {
        err << "portal-client: cannot make the app home " << settings.value(QStringLiteral("home")) << Qt::endl;
        return 1;
    }
    settings.loadFile(settings.value(QStringLiteral("settings"), platform::AppHome::root() + QStringLiteral("/settings.ini")));
    platform::Bundle::setBundleIdentifier(AppIdentity::bundleIdentifier());
    if (!platform::Screen::setSizeFromText(settings.value(QStringLiteral("screen"), QStringLiteral("320x568")))) {
        err << "portal-client: --screen takes WxH in points, such as 375x667" << Qt::endl;
        return 2;
    }

    HeadlessRun::chooseOffscreenWithoutDisplay();
    // The web engine's sandbox cannot start as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("portal-client"));
    if (!platform::DeviceLanguage::install())
        err << "portal-client: Qt's Chinese translations are missing (qt6-translations-l10n); the edit menus speak English" << Qt::endl;
    // The pages set their text in "DODARAR"; while the bundle carries no such font, the
    // system's font for Chinese stands in for it.
    platform::WebViewProfile::shared().installFontFallback(QStringLiteral("DODARAR"), QStringLiteral("zh-cn"));
    // A page's file field opens the device's picker, not a desktop dialog.
    platform::WebFilePicker::install();
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");

    const std::unique_ptr<EmbeddedPortal> embeddedPortal = EmbeddedPortal::startIfNeeded();
    if (settings.value(QStringLiteral("portal-url")).isEmpty()) {
        err << "portal-client: the sample portal could not start" << Qt::endl;
        return 1;
    }
    out << "portal: " << settings.value(QStringLiteral("portal-url")) << Qt::endl;
    out << "app home: " << platform::AppHome::root() << Qt::endl;

    AppDelegate appDelegate;
    CatalogueAppDelegate catalogueDelegate;
    const bool catalogue = ClientOptions::isOn(settings.value(QStringLiteral("catalogue")));
    // The device stand-in knows no portal; the portal owner's name goes on the window here.
    const auto entitle = [](platform::DeviceWindow *window) { window->setWindowTitle(AppIdentity::windowTitle()); };
    QObject::connect(&appDelegate, &AppDelegate::windowCreated, entitle);
    QObject::connect(&catalogueDelegate, &CatalogueAppDelegate::windowCreated, entitle);
    QString screenshots = settings.value(QStringLiteral("screenshots"));
    if (screenshots.isEmpty() && headless)
        screenshots = platform::AppHome::root() + QStringLiteral("/screenshots");
    std::unique_ptr<platform::ScreenshotRecorder> recorder;
    std::unique_ptr<HeadlessRun> headlessRun;
    if (!screenshots.isEmpty()) {
        // The window is made during the launch; pictures follow it from then on.
        const auto follow = [&](platform::DeviceWindow *window, auto *launched) {
            recorder = std::make_unique<platform::ScreenshotRecorder>(window, screenshots);
            out << "screenshots: " << recorder->folder() << Qt::endl;
            if (headless)
                headlessRun = std::make_unique<HeadlessRun>(recorder.get(), launched);
        };
        QObject::connect(&appDelegate, &AppDelegate::windowCreated,
                         [follow, &appDelegate](platform::DeviceWindow *window) { follow(window, &appDelegate); });
        QObject::connect(&catalogueDelegate, &CatalogueAppDelegate::windowCreated,
                         [follow, &catalogueDelegate](platform::DeviceWindow *window) { follow(window, &catalogueDelegate); });
    }
    platform::Application &application = platform::Application::sharedApplication();
    const int result = catalogue ? application.run(catalogueDelegate) : application.run(appDelegate);
    headlessRun.reset();
    recorder.reset();
    return result;
}
