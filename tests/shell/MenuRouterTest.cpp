/*
 * Pins down which screen a home-menu item or a user-menu control leads to, without making the
 * screen. The data functions pair input fields with a complete expected route, item() turns such
 * fields into an entity with fixed id, name, address and banner, and the test bodies compare the
 * router's answer with the table. The answer is an optional, and an empty one means that nothing
 * opens. Further tests cover the steps from a row's caption to an action and from a name to a
 * reveal animator.
 */
#include "RouteText.h"
#include "TestRegistry.h"

#include "shell/BaseSlideViewController.h"
#include "shell/MenuRouter.h"
#include "shell/UserMenuRouter.h"

#include <QTest>

using Text = std::optional<QString>;
// Makes the type usable as a test data column. The macro specialises a Qt template, so it stands
// at global scope and not in the namespace below.
Q_DECLARE_METATYPE(Text)
Q_DECLARE_METATYPE(UserMenuRouter::Action)

namespace {
// Used as plain text; nothing is fetched from it. It ends without a slash because the path added
// to it begins with one.
const QString base = QStringLiteral("http://127.0.0.1:9");
// Written out as a literal, so that the expected routes do not depend on a constant defined
// elsewhere.
const QString sideMenu = QStringLiteral("侧边栏推出");
constexpr ScreenDelegate opener = ScreenDelegate::Opener;
} // namespace

// Cases for the routers of both menus. The routers and the animator lookup are called through
// their classes and item() is static, so the tests share no state and need no set-up or order.
class MenuRouterTest : public QObject
{
    Q_OBJECT

private slots:
    // The type is looked at first: "0" leads to a channel, "1" goes on to the coltype. There 1
    // gives a column group, 2 a list chosen by commontype and 3 a screen chosen by hudongtype.
    // Fields left absent in a row are ones its branch does not need.
    void homeMenuItemsOpenTheirScreens_data()
    {
        QTest::addColumn<Text>("type");
        QTest::addColumn<Text>("coltype");
        QTest::addColumn<Text>("hudongtype");
        QTest::addColumn<Text>("commontype");
        QTest::addColumn<MenuRoute>("route");

        // Holds no string at all, which differs from Text("") with an empty one. The list rows
        // below use both.
        const Text none;
        // Has to match the name set in item(), just as "77" and "88" in the routes have to match
        // its ID and bannerid.
        const QString name = QStringLiteral("天气");
        const MenuRoute weather = WeaterViewControllerArgs{.resourceId = "77", .delegate = opener};
        QTest::newRow("weather") << Text("1") << Text("3") << Text("5") << none << weather;
        // The coltype is read as a number, so "03" is 3 and takes the same branch as the row
        // above.
        QTest::newRow("coltype by integer value") << Text("1") << Text("03") << Text("5") << none << weather;
        QTest::newRow("survey") << Text("1") << Text("3") << Text("2") << none << MenuRoute(SurveyViewControllerArgs{.delegate = opener});
        QTest::newRow("questionnaire") << Text("1") << Text("3") << Text("3") << none
                                       << MenuRoute(OnlineTableViewControllerArgs{.delegate = opener});
        // The page address is the entity's hudongurl, passed on unchanged.
        QTest::newRow("web page") << Text("1") << Text("3") << Text("4") << none
                                  << MenuRoute(BaseWebViewViewControllerArgs{.delegate = opener, .urlString = "http://example.test/page"});
        // The entity has a name and an address here too, yet the route carries neither; just the
        // delegate and the marker are set.
        QTest::newRow("letters") << Text("1") << Text("3") << Text("1") << none
                                 << MenuRoute(InterActiveViewControllerArgs{.delegate = opener, .isFrom = sideMenu});
        QTest::newRow("reports") << Text("1") << Text("3") << Text("6") << none
                                 << MenuRoute(SubmitViewControllerArgs{
                                        .resourceid = "77", .resourcename = name, .delegate = opener, .isFrom = sideMenu});
        // This route carries the entity itself, so the expected one is built from the same four
        // fields as the row. If the two lists differ, the comparison fails.
        QTest::newRow("micro-blog") << Text("1") << Text("3") << Text("7") << none
                                    << MenuRoute(QWLMDWeiboViewControllerArgs{.product = item(Text("1"), Text("3"), Text("7"), none),
                                                                              .resourcename = name,
                                                                              .delegate = opener,
                                                                              .isFrom = sideMenu});
        QTest::newRow("101") << Text("1") << Text("3") << Text("101") << none
                             << MenuRoute(QWLMViewControllerArgs{.resourcename = name, .delegate = opener, .isFrom = sideMenu});
        QTest::newRow("102") << Text("1") << Text("3") << Text("102") << none
                             << MenuRoute(JBXXViewControllerArgs{.resourcename = name, .delegate = opener, .isFrom = sideMenu});
        QTest::newRow("103") << Text("1") << Text("3") << Text("103") << none
                             << MenuRoute(BDRXViewControllerArgs{.resourcename = name, .delegate = opener, .isFrom = sideMenu});
        QTest::newRow("104") << Text("1") << Text("3") << Text("104") << none
                             << MenuRoute(KYQDJViewControllerArgs{.resourcename = name, .delegate = opener, .isFrom = sideMenu});
        // Commontype "3" picks the card list. Its article address is the one value in this table
        // that is built from the base address given to the router.
        QTest::newRow("card list") << Text("1") << Text("2") << none << Text("3")
                                   << MenuRoute(BaseCardListViewControllerArgs{.articalUrl = base + "/app/interfaces/infocontent.do",
                                                                               .isNavgation = true,
                                                                               .resourceId = "77",
                                                                               .isFrom = sideMenu,
                                                                               .titleName = name,
                                                                               .delegate = opener,
                                                                               .pageSize = "2"});
        // The list rows differ in commontype alone, and the route passes it on as text: "03" stays
        // "03" and does not count as 3, so it gives this list and not the cards. An absent value
        // arrives as an empty string.
        const auto columnList = [&](const QString &commontype) {
            return MenuRoute(BaseTableDemoViewControllerArgs{.tStyle = "2",
                                                             .isFrom = sideMenu,
                                                             .titleName = name,
                                                             .commontype = commontype,
                                                             .bannerid = "88",
                                                             .delegate = opener,
                                                             .resourceId = "77"});
        };
        QTest::newRow("list with banner") << Text("1") << Text("2") << none << Text("2") << columnList("2");
        QTest::newRow("list, commontype empty") << Text("1") << Text("2") << none << Text("") << columnList("");
        QTest::newRow("list, commontype absent") << Text("1") << Text("2") << none << none << columnList("");
        QTest::newRow("list, commontype 03") << Text("1") << Text("2") << none << Text("03") << columnList("03");
        // An interaction type is given just to show that coltype 1 takes no notice of it.
        QTest::newRow("column group") << Text("1") << Text("1") << Text("9") << none
                                      << MenuRoute(BaseMultiColumnViewControllerArgs{
                                             .resourceId = "77", .resourceName = name, .delegate = opener, .isFrom = sideMenu});
        const MenuRoute channel =
            BaseScrollDemoViewControllerArgs{.isFrom = sideMenu, .channelid = "77", .titleName = name, .delegate = opener};
        QTest::newRow("channel") << Text("0") << none << none << none << channel;
        // Apart from the type these are the fields of the weather row, so "0" has to settle the
        // matter before the coltype is considered.
        QTest::newRow("channel whatever coltype") << Text("0") << Text("3") << Text("5") << none << channel;
    }

    void homeMenuItemsOpenTheirScreens()
    {
        QFETCH(Text, type);
        QFETCH(Text, coltype);
        QFETCH(Text, hudongtype);
        QFETCH(Text, commontype);
        QFETCH(MenuRoute, route);

        // Wrapping the expected route gives both sides the same type. A router that answers with
        // nothing then fails the comparison, and no empty optional is dereferenced.
        QCOMPARE(MenuRouter::route(item(type, coltype, hudongtype, commontype), base), std::optional(route));
    }

    // The rows break one step of the choice at a time: the first three fail at the interaction
    // type, the next three at the coltype and the last three at the type. Those last ones have
    // coltype "1", which would open a column group if the type were "1", so the type alone stops
    // them.
    void itemsThatOpenNothing_data()
    {
        QTest::addColumn<Text>("type");
        QTest::addColumn<Text>("coltype");
        QTest::addColumn<Text>("hudongtype");

        QTest::newRow("interaction type compared as text") << Text("1") << Text("3") << Text("05");
        QTest::newRow("unknown interaction type") << Text("1") << Text("3") << Text("8");
        QTest::newRow("no interaction type") << Text("1") << Text("3") << Text();
        QTest::newRow("coltype 4") << Text("1") << Text("4") << Text("5");
        QTest::newRow("coltype not a number") << Text("1") << Text("x") << Text("5");
        QTest::newRow("no coltype") << Text("1") << Text() << Text("5");
        QTest::newRow("type 2") << Text("2") << Text("1") << Text();
        // Unlike the coltype, the type is compared as text: "01" is not "1".
        QTest::newRow("type 01") << Text("01") << Text("1") << Text();
        QTest::newRow("no type") << Text() << Text("1") << Text();
    }

    void itemsThatOpenNothing()
    {
        QFETCH(Text, type);
        QFETCH(Text, coltype);
        QFETCH(Text, hudongtype);
        // Commontype is absent throughout, since no row here has the coltype 2 that would make it
        // matter.
        QVERIFY(!MenuRouter::route(item(type, coltype, hudongtype, Text()), base));
    }

    // Action, login id and sign-in mode go in together. Where a sign-in page is needed, mode "1"
    // gives the third-party page and "2" the phone page. That is the case for the avatar, and for
    // subscriptions as long as nobody is signed in.
    void userMenuControlsOpenTheirScreens_data()
    {
        QTest::addColumn<UserMenuRouter::Action>("action");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<UserMenuRoute>("route");

        using A = UserMenuRouter::Action;
        // A null login id means that nobody is signed in.
        const QString out;
        const QString in = QStringLiteral("u-1");
        // An id of nothing but white space has to count as signed out, so its row expects the same
        // route as the null id.
        const QString blank = QStringLiteral(" \n");
        const QString social = QStringLiteral("1");
        const QString phone = QStringLiteral("2");
        // The title sets this sign-in page apart from the one behind the avatar, whose expected
        // route has none.
        const UserMenuRoute subscribeFirst = ThirdPartyLoginViewControllerArgs{.titleName = QStringLiteral("订阅"), .delegate = opener};
        QTest::newRow("search") << A::Search << out << social << UserMenuRoute(SearchViewControllerArgs{.resourceid = "", .type = "0"});
        QTest::newRow("subscriptions, signed out") << A::Sub << out << social << subscribeFirst;
        QTest::newRow("subscriptions, blank login id") << A::Sub << blank << social << subscribeFirst;
        QTest::newRow("subscriptions, phone mode") << A::Sub << out << phone << UserMenuRoute(PhoneLoginViewControllerArgs{.delegate = opener});
        QTest::newRow("subscriptions, signed in") << A::Sub << in << social << UserMenuRoute(MySubscribelistViewControllerArgs{});
        // Messages and favourites open without an account, where subscriptions ask for a sign-in
        // first.
        QTest::newRow("messages, signed out") << A::Msg << out << social << UserMenuRoute(MessageViewControllerArgs{});
        QTest::newRow("favourites, signed out") << A::Fav << out << social << UserMenuRoute(CollectionViewControllerArgs{});
        QTest::newRow("avatar") << A::PushToLogin << out << social << UserMenuRoute(ThirdPartyLoginViewControllerArgs{.delegate = opener});
        QTest::newRow("avatar, phone mode") << A::PushToLogin << out << phone << UserMenuRoute(PhoneLoginViewControllerArgs{.delegate = opener});
        QTest::newRow("feedback") << A::Feedback << in << social << UserMenuRoute(BaseFeedbackViewControllerArgs{});
        QTest::newRow("settings") << A::Setting << out << social << UserMenuRoute(SettingViewControllerArgs{});
    }

    void userMenuControlsOpenTheirScreens()
    {
        QFETCH(UserMenuRouter::Action, action);
        QFETCH(QString, loginId);
        QFETCH(QString, mode);
        QFETCH(UserMenuRoute, route);

        QCOMPARE(UserMenuRouter::route(action, loginId, mode), std::optional(route));
    }

    void signInInAnUnknownModeOpensNothing()
    {
        // Neither "3" nor a null mode names a sign-in page. The router then answers with nothing
        // and does not fall back to one of the two pages.
        QVERIFY(!UserMenuRouter::route(UserMenuRouter::Action::Sub, QString(), QStringLiteral("3")));
        QVERIFY(!UserMenuRouter::route(UserMenuRouter::Action::PushToLogin, QString(), QString()));
        // With a login id the unknown mode does not matter, because no sign-in page has to be
        // chosen.
        QCOMPARE(UserMenuRouter::route(UserMenuRouter::Action::Sub, QStringLiteral("u-1"), QStringLiteral("3")),
                 std::optional<UserMenuRoute>(MySubscribelistViewControllerArgs{}));
    }

    void rowsAreDispatchedByTheirCaption()
    {
        QCOMPARE(UserMenuRouter::actionForRow(QStringLiteral("反馈")), UserMenuRouter::Action::Feedback);
        QCOMPARE(UserMenuRouter::actionForRow(QStringLiteral("设置")), UserMenuRouter::Action::Setting);
        // The match is exact, and one trailing blank is enough to miss. A caption changed in the
        // menu therefore has to be changed in the router as well.
        QVERIFY(!UserMenuRouter::actionForRow(QStringLiteral("设置 ")));
    }

    void revealAnimatorsByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("fadeAlpha");
        QTest::addColumn<double>("movement");
        QTest::addColumn<double>("minimumScale");

        using Kind = platform::MenuRevealAnimator::Kind;
        QTest::newRow("None") << "None" << int(Kind::None) << 0.8 << 100.0 << 0.9;
        QTest::newRow("Slide") << "Slide" << int(Kind::Slide) << 0.8 << 100.0 << 0.9;
        QTest::newRow("Fade") << "Fade" << int(Kind::Fade) << 0.8 << 100.0 << 0.9;
        QTest::newRow("Slide_And_Fade") << "Slide_And_Fade" << int(Kind::SlideAndFade) << 0.8 << 100.0 << 0.9;
        QTest::newRow("Scale") << "Scale" << int(Kind::Scale) << 0.8 << 100.0 << 0.9;
        // The one row with settings of its own: the fade goes to 0.6 instead of 0.8 and the scale
        // to 0.8 instead of 0.9.
        QTest::newRow("Scale_And_Fade") << "Scale_And_Fade" << int(Kind::ScaleAndFade) << 0.6 << 100.0 << 0.8;
        // Names are matched with their case, so "slide" is unknown. It gives the None animator
        // with the usual settings, not an error.
        QTest::newRow("unknown") << "slide" << int(Kind::None) << 0.8 << 100.0 << 0.9;
    }

    void revealAnimatorsByName()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(double, fadeAlpha);
        QFETCH(double, movement);
        QFETCH(double, minimumScale);

        const platform::MenuRevealAnimator animator = BaseSlideViewController::revealAnimatorNamed(name);
        // The kind passes through the table as an int, which saves declaring a meta-type for it.
        QCOMPARE(int(animator.kind()), kind);
        QCOMPARE(animator.maximumFadeAlpha(), fadeAlpha);
        QCOMPARE(animator.slideMovement(), movement);
        QCOMPARE(animator.minimumScale(), minimumScale);
        // Black is expected for all kinds, also those that do not fade, so the colour has no
        // column in the table.
        QCOMPARE(animator.fadeColor(), QColor(Qt::black));
    }

private:
    // Builds a menu item from the four fields the router chooses by. They are passed on as they
    // are, so an absent one stays absent in the entity. The other values are the same for all rows
    // and appear again in the expected routes; changing one here means changing it there.
    static Product1Entity item(const Text &type, const Text &coltype, const Text &hudongtype, const Text &commontype)
    {
        Product1Entity entity;
        entity.ID = QStringLiteral("77");
        entity.name = QStringLiteral("天气");
        entity.type = type;
        entity.coltype = coltype;
        entity.hudongtype = hudongtype;
        entity.hudongurl = QStringLiteral("http://example.test/page");
        entity.commontype = commontype;
        entity.bannerid = QStringLiteral("88");
        return entity;
    }
};

PORTAL_TEST(MenuRouterTest)
#include "MenuRouterTest.moc"
