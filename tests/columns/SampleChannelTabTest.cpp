/*
 * Takes channel 2 of the sample portal through a whole chain: its columns are requested, merged
 * into the database, read back and routed one by one. The read depends on the merge, which must
 * report Stored first. The web-page route that comes out is then fetched over HTTP, so its address
 * is tested as well as compared.
 */
#include "DatabaseTest.h"
#include "ListRequests.h"
#include "TestRegistry.h"

#include "columns/ChannelTabRouter.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScrollColumnMerge.h"
#include "columns/ScrollColumnService.h"
#include "platform/net/HttpRequest.h"

#include <QTest>

// The sample portal's channels hold a tab of every kind the channel screen shows; here the
// web-page tab, whose page the portal serves.
class SampleChannelTabTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void aChannelTabShowsAPageOfThePortal()
    {
        const std::optional<QString> reply = ListRequests::channelColumns(QStringLiteral("2"));
        QVERIFY(reply);
        QCOMPARE(ScrollColumnMerge().insertInfoTable(*reply, QStringLiteral("2")), CacheMerge::Outcome::Stored);
        QList<BaseWebViewViewControllerArgs> pages;
        for (const ScrollColumnEntity &column : ScrollColumnService::findInfoList({{QStringLiteral("channelid"), QStringLiteral("2")}})) {
            // A column may get no route, or one of another kind; only routes that hold web-page
            // arguments are collected.
            const std::optional<ChannelTabRoute> route = ChannelTabRouter::route(column, QRectF(0, 0, 320, 400), nullptr);
            if (route && std::holds_alternative<BaseWebViewViewControllerArgs>(*route))
                pages.append(std::get<BaseWebViewViewControllerArgs>(*route));
        }
        // A failed check returns from the test, so first() below never meets an empty list.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().isFrom, OpenerMarkers::noNavigation);
        QCOMPARE(pages.first().urlString, m_harness->portalUrl() + QStringLiteral("/shell/pages/banshi.html"));

        platform::HttpRequest page{QUrl(pages.first().urlString)};
        QVERIFY(page.startSynchronous());
        QCOMPARE(page.responseStatusCode(), 200);
        // Only the start is compared, which leaves room for a charset after the type.
        QVERIFY(page.responseHeader("Content-Type").startsWith("text/html"));
    }
};

PORTAL_TEST(SampleChannelTabTest)
#include "SampleChannelTabTest.moc"
