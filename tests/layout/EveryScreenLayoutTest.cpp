#include "JourneyAlbum.h"
#include "LaunchedApp.h"
#include "LayoutCheck.h"
#include "PhoneSizes.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "ViewQuery.h"
#include "Touch.h"

#include "letters/QWLMViewController.h"
#include "shell/CatalogueAppDelegate.h"
#include "shell/HomeMenuViewController.h"
#include "shell/RightViewController1.h"
#include "shell/SlideUICollectionView.h"
#include "util/JdbcDataSource.h"
#include "platform/core/Application.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/core/Screen.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Why the window is not at rest, empty when it is: a request out, or a slide, fade or scroll
// still moving.
QString unrest(QWidget *window)
{
    QStringList why;
    if (const int requests = HttpRequest::outstandingCount())
        why << QStringLiteral("%1 request(s) out").arg(requests);
    const QList<QAbstractAnimation *> moving = Touch::movingAnimations(window);
    for (const QAbstractAnimation *animation : moving) {
        const QObject *owner = animation->parent();
        why << QStringLiteral("%1 of a %2 running")
                   .arg(QString::fromLatin1(animation->metaObject()->className()),
                        owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("window"));
    }
    return why.join(QStringLiteral("; "));
}

// A screen has settled once the window has stayed at rest for a moment on end (a list may start
// its request once its page has slid in). A loaded machine gets the harness's patience several
// times over; a screen that never rests is named with what kept it busy.
QString waitUntilSettled(QWidget *window, const QString &screen)
{
    constexpr qint64 restMilliseconds = 500;
    QElapsedTimer resting;
    resting.start();
    QString why;
    const bool settled = Touch::waitFor(
        [&] {
            why = unrest(window);
            if (!why.isEmpty())
                resting.restart();
            return why.isEmpty() && resting.elapsed() >= restMilliseconds;
        },
        3 * Patience::milliseconds);
    return settled ? QString() : screen + QStringLiteral(" never settled: ") + why;
}

QStringList catalogueItems()
{
    QStringList items;
    const QVariantList sections = SlideUICollectionView::catalogue();
    for (const QVariant &section : sections)
        items << section.toMap().value(QStringLiteral("data")).toStringList();
    return items;
}

// The list the screen on top shows, if it shows one.
TableView *shownList(QWidget *window)
{
    const QList<TableView *> lists = window->findChildren<TableView *>();
    for (TableView *list : lists) {
        if (list->isVisibleTo(window) && !list->visibleRegion().isEmpty())
            return list;
    }
    return nullptr;
}

// Lists every finding once, under the first screen that showed it (a failure message would cut
// a long list), and fails when there is one.
bool noFindings(const QStringList &findings)
{
    QSet<QString> listed;
    for (const QString &finding : findings) {
        const QString what = finding.section(QStringLiteral(": "), 1);
        if (!listed.contains(what))
            qWarning().noquote() << finding;
        listed.insert(what);
    }
    return findings.isEmpty();
}


} // namespace

// Every screen the home menu, the user menu and the catalogue open, with the sample portal's
// data, at both screen sizes: no text cut that its screen did not choose to cut, no two texts
// drawn over each other.
class EveryScreenLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void clientScreens_data() { PhoneSizes::addSizeRows("screen"); }
    void clientScreens()
    {
        QFETCH(QSize, screen);
        TestHarness harness;
        QVERIFY(harness.isReady());
        Screen::setSize(screen);
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        QCOMPARE(window->size(), screen);
        QStringList findings;
        const auto look = [&](const QString &name) {
            const QString unsettled = waitUntilSettled(window, name);
            QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));
            // Every cell of the list the screen shows, each row in turn at the list's top.
            findings << LayoutCheck::findingsRowByRow(window, name, shownList(window));
        };
        look(QStringLiteral("home menu"));

        auto *homeMenu = qobject_cast<HomeMenuViewController *>(client.sideMenu()->leftMenu());
        QVERIFY(homeMenu);
        const QList<Product1Entity> items = homeMenu->dataSource();
        for (const Product1Entity &item : items) {
            const QString name = item.name.value_or(QString());
            QVERIFY2(client.openFromTheHomeMenu(name), qPrintable(name));
            look(QStringLiteral("home menu › ") + name);
        }

        // The lists behind the consultation hub's buttons.
        auto *hub = qobject_cast<QWLMViewController *>(client.openFromTheHomeMenu(QStringLiteral("咨询建议")));
        QVERIFY(hub);
        const QString unsettled = waitUntilSettled(window, QStringLiteral("咨询建议"));
        QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));
        Touch::tap(hub->buttons().at(1));
        QVERIFY(Touch::waitFor([&] { return client.sideMenu()->topViewController() != hub; }));
        look(QStringLiteral("home menu › 咨询建议 › 回复汇总"));
        client.sideMenu()->popToRootViewController(false);

        QVERIFY(client.openUserMenu());
        look(QStringLiteral("user menu"));
        auto *userMenu = qobject_cast<RightViewController1 *>(client.sideMenu()->rightMenu());
        QVERIFY(userMenu);
        const QList<std::pair<QString, std::function<void()>>> userScreens = {
            {QStringLiteral("search"), [&] { userMenu->actionSearch(); }},
            {QStringLiteral("subscriptions"), [&] { userMenu->actionSub(); }},
            {QStringLiteral("messages"), [&] { userMenu->actionMsg(); }},
            {QStringLiteral("favourites"), [&] { userMenu->actionFav(); }},
            {QStringLiteral("sign-in"), [&] { userMenu->pushToLoginViewController(); }},
            {QStringLiteral("反馈"), [&] { Touch::tap(ViewQuery::byText(userMenu->view(), QStringLiteral("反馈"))); }},
            {QStringLiteral("设置"), [&] { Touch::tap(ViewQuery::byText(userMenu->view(), QStringLiteral("设置"))); }},
        };
        for (const auto &[name, open] : userScreens) {
            QVERIFY2(client.openUserMenu(), qPrintable(name));
            ViewController *before = client.sideMenu()->topViewController();
            open();
            QVERIFY2(Touch::waitFor([&] { return client.sideMenu()->topViewController() != before; }), qPrintable(name));
            look(QStringLiteral("user menu › ") + name);
            client.sideMenu()->popToRootViewController(false);
        }
        QVERIFY2(noFindings(findings), "texts cut or overlapping, listed above");
    }

    void catalogueSamples_data() { PhoneSizes::addSizeRows("screen"); }
    void catalogueSamples()
    {
        QFETCH(QSize, screen);
        TestHarness harness;
        QVERIFY(harness.isReady());
        // The database of this row's app home, not the one an earlier row left open.
        JdbcDataSource::resetForTests();
        Screen::setSize(screen);
        CatalogueAppDelegate catalogue;
        Application &application = Application::sharedApplication();
        application.reset();
        application.setDelegate(&catalogue);
        QVERIFY(application.launch());
        DeviceWindow *window = catalogue.window();
        QCOMPARE(window->size(), screen);
        QStringList findings;
        const QString unsettled = waitUntilSettled(window, QStringLiteral("catalogue"));
        QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));
        // The catalogue itself, half a screen at a time down to its end.
        CollectionView *grid = ViewQuery::first<CollectionView>(window);
        QVERIFY(grid);
        const double end = qMax(0.0, grid->contentSize().height() - grid->height());
        for (double y = 0;; y = qMin(end, y + grid->height() / 2)) {
            grid->setContentOffset(QPointF(0, y));
            QCoreApplication::processEvents();
            findings << LayoutCheck::findings(window, QStringLiteral("catalogue"));
            if (y >= end)
                break;
        }
        grid->setContentOffset(QPointF(0, 0));
        const QStringList items = catalogueItems();
        for (const QString &item : items) {
            QVERIFY2(catalogue.openItem(item), qPrintable(item));
            const QString itemUnsettled = waitUntilSettled(window, item);
            QVERIFY2(itemUnsettled.isEmpty(), qPrintable(itemUnsettled));
            findings << LayoutCheck::findings(window, QStringLiteral("catalogue › ") + item);
        }
        application.reset();
        QVERIFY2(noFindings(findings), "texts cut or overlapping, listed above");
    }
};

PORTAL_TEST(EveryScreenLayoutTest)
#include "EveryScreenLayoutTest.moc"
