#include "PageScript.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/net/AddressResolver.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

RouteReply picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return RouteReply::png(image);
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

// What every web view of the process shares, seen from a page.
class WebViewProfileTest : public QObject
{
    Q_OBJECT

private slots:
    // A page stored while its server listened elsewhere shows its picture from where the
    // resolver sends it; without the resolver the stored address finds nobody.
    void aPagesRequestsGoWhereTheResolverSendsThem()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        for (const QString &name : {QStringLiteral("moved"), QStringLiteral("left")}) {
            harness.portal().addRoute(QStringLiteral("/pics/%1.png").arg(name),
                                      [](const PostedRequest &) { return picture(QSize(7, 5)); });
        }
        const quint16 gone = closedPort();
        const quint16 here = harness.portal().port();
        AddressResolver::set([gone, here](const QUrl &address) {
            QUrl resolved = address;
            if (address.port() == gone)
                resolved.setPort(here);
            return resolved;
        });
        WebView view(QRectF(0, 0, 320, 480));
        view.show();
        const QString page = QStringLiteral("<html><body><img id='p' src='http://127.0.0.1:%1/pics/%2.png'></body></html>");
        const QString loaded = QStringLiteral("(function(){var p=document.getElementById('p');return p.complete?String(p.naturalWidth):'';})()");
        QSignalSpy finished(&view, &WebView::didFinishLoad);
        view.loadHTMLString(page.arg(gone).arg(QStringLiteral("moved")));
        QVERIFY(Touch::waitFor([&] { return finished.count() == 1; }, Patience::coldEngineMilliseconds));
        QVERIFY(PageScript::answers(&view, loaded, [](const QString &width) { return width == QLatin1String("7"); }));

        AddressResolver::set({});
        view.loadHTMLString(page.arg(gone).arg(QStringLiteral("left")));
        QVERIFY(Touch::waitFor([&] { return finished.count() == 2; }, Patience::coldEngineMilliseconds));
        QVERIFY(PageScript::answers(&view, loaded, [](const QString &width) { return !width.isEmpty(); }));
        QCOMPARE(PageScript::evaluate(&view, loaded), QStringLiteral("0"));
        QVERIFY(harness.portal().posted(QStringLiteral("/pics/left.png")).isEmpty());
    }
};

PORTAL_TEST(WebViewProfileTest)
#include "WebViewProfileTest.moc"
