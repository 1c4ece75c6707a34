/*
 * Pushes an attachment preview onto a staged navigation stack and checks its bar, its web view and
 * how it closes. A stage is built before each data row and dropped after it, so pages, served
 * files and the stack start afresh. One test sends three kinds of address through shared bar
 * checks and then branches on the expected outcome. The other serves a PDF, looks for the viewer
 * inside the loaded page and taps back. Signal spies are attached right after the push, before the
 * first wait, so the counts cover the load that follows.
 */
#include "TestRegistry.h"
#include "Touch.h"
#include "WebScreenStage.h"

#include "reading/FileContentViewController.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace platform;

// The attachment preview: its bar, the address loaded as it is, a PDF in the engine's viewer,
// failures left unsaid, and back.
class FileContentScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenStage> m_stage;

    FileContentViewController *openPreview(const QString &fromurl, const QString &titiLable)
    {
        // Address and title are set before the caller pushes the screen, so both are in place by
        // the time it is shown.
        auto *screen = new FileContentViewController;
        screen->setFromurl(fromurl);
        screen->setTitiLable(titiLable);
        return screen;
    }

    static QString unusedPortUrl()
    {
        // Listening on port 0 makes the system choose a free port. Once the server closes, nothing
        // answers there, which gives a connection failure without relying on a fixed number.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        const quint16 port = server.serverPort();
        server.close();
        return QStringLiteral("http://127.0.0.1:%1/附件.doc").arg(port);
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<WebScreenStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    void loadsTheAddressAsItIs_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("a page") << "/shell/pages/banshi.html" << "finished";
        QTest::newRow("nobody listening") << "closed" << "failed";
        // The bracket opens an IPv6 host that is never closed, so the text cannot be parsed as a
        // URL.
        QTest::newRow("not an address") << "http://[办事" << "nothing";
    }

    void loadsTheAddressAsItIs()
    {
        QFETCH(QString, address);
        QFETCH(QString, outcome);
        // "closed" is a marker swapped for an unused port, a leading slash means a path on the
        // stage's server, and other text goes to the screen untouched.
        const QString fromurl = address == QLatin1String("closed")        ? unusedPortUrl()
                                : address.startsWith(QLatin1Char('/')) ? m_stage->url(address)
                                                                         : address;
        auto *screen = openPreview(fromurl, QStringLiteral("外部链接"));
        QVERIFY(m_stage->push(screen));
        QSignalSpy starts(screen->webView(), &WebView::didStartLoad);
        QSignalSpy finishes(screen->webView(), &WebView::didFinishLoad);
        QSignalSpy failures(screen->webView(), &WebView::didFailLoad);

        TopView *bar = screen->topView();
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("外部链接"));
        QCOMPARE(bar->background()->backgroundColor(), QColor(49, 104, 183));
        QVERIFY(bar->background()->image().isNull());
        QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(),
                 Image::named(QStringLiteral("backButton.png")).toImage());
        QVERIFY(!bar->rightButton());
        QVERIFY(!bar->extraButton());
        // The web view begins at 64 and is 504 tall, so it ends at 568, directly under the bar.
        QCOMPARE(screen->webView()->frame(), QRectF(0, 64, 320, 504));
        QVERIFY(ProgressHud::allHudsForView(screen->webView()).isEmpty());

        if (outcome == QLatin1String("finished")) {
            QVERIFY(Touch::waitFor([&] { return finishes.count() == 1; }, Patience::coldEngineMilliseconds));
            QCOMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.title")), QStringLiteral("网上办事"));
        } else if (outcome == QLatin1String("failed")) {
            QVERIFY(Touch::waitFor([&] { return failures.count() == 1; }, Patience::coldEngineMilliseconds));
        } else {
            // A load that must not happen gives no signal to wait for, so events run for half a
            // second before the count is read.
            QTest::qWait(500);
            QCOMPARE(starts.count(), 0);
            QVERIFY(screen->webView()->url().isEmpty());
        }
        // The address must read back unchanged, and the bar keeps the given title even where the
        // loaded page has its own, 网上办事.
        QCOMPARE(screen->fromurl(), fromurl);
        QVERIFY(ProgressHud::allHudsForView(screen->view()).isEmpty());
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("外部链接"));
    }

    void showsAPdfAndGoesBack()
    {
        // The route has to exist before the push, since the screen requests the address by itself.
        m_stage->servePdf(QStringLiteral("/files/guide.pdf"));
        auto *screen = openPreview(m_stage->url(QStringLiteral("/files/guide.pdf")), QStringLiteral("附件预览"));
        QVERIFY(m_stage->push(screen));
        QSignalSpy finishes(screen->webView(), &WebView::didFinishLoad);
        QSignalSpy failures(screen->webView(), &WebView::didFailLoad);

        QVERIFY(Touch::waitFor([&] { return finishes.count() == 1; }, Patience::coldEngineMilliseconds));
        QCOMPARE(failures.count(), 0);
        // The engine's viewer holds the document in the page; a download would leave no page.
        QCOMPARE(PageScript::evaluate(screen->webView(),
                                          QStringLiteral("document.querySelectorAll('embed[type=\"application/pdf\"]').length")),
                 QStringLiteral("1"));
        QCOMPARE(screen->webView()->url(), QUrl(m_stage->url(QStringLiteral("/files/guide.pdf"))));
        // Once by the engine, once by the screen, which draws the pages over the engine's viewer.
        QVERIFY(Touch::waitFor([&] { return m_stage->harness.portal().posted(QStringLiteral("/files/guide.pdf")).size() == 2; }));

        // The stack holds the root and the preview. The tap may return before the pop is over, so
        // the count of one is polled.
        QCOMPARE(m_stage->navigation->viewControllers().size(), 2);
        Touch::tap(screen->topView()->leftButton());
        QTRY_COMPARE(m_stage->navigation->viewControllers().size(), 1);
    }
};

PORTAL_TEST(FileContentScreenTest)
#include "FileContentScreenTest.moc"
