#include "TestRegistry.h"

#include "shell/BaseSlideViewController.h"
#include "shell/MenuRouter.h"
#include "shell/UserMenuRouter.h"

#include <QTest>

using Text = std::optional<QString>;
Q_DECLARE_METATYPE(Text)
Q_DECLARE_METATYPE(UserMenuRouter::Action)

namespace {
const QString base = QStringLiteral("http://127.0.0.1:9");
const QString marker = QStringLiteral("setIsFrom:侧边栏推出");
const QString appDelegate = QStringLiteral("setDelegate:<application delegate>");
const QString theMenu = QStringLiteral("setDelegate:<the menu>");
} // namespace

class MenuRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void homeMenuItemsOpenTheirScreens_data()
    {
        QTest::addColumn<Text>("type");
        QTest::addColumn<Text>("coltype");
        QTest::addColumn<Text>("hudongtype");
        QTest::addColumn<Text>("commontype");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("setters");

        const Text none;
        const QStringList hub = {QStringLiteral("setResourcename:天气"), appDelegate, marker};
        QTest::newRow("weather") << Text("1") << Text("3") << Text("5") << none << "WeaterViewController"
                                 << QStringList{QStringLiteral("setResourceId:77"), appDelegate};
        QTest::newRow("coltype by integer value") << Text("1") << Text("03") << Text("5") << none << "WeaterViewController"
                                                  << QStringList{QStringLiteral("setResourceId:77"), appDelegate};
        QTest::newRow("survey") << Text("1") << Text("3") << Text("2") << none << "SurveyViewController" << QStringList{appDelegate};
        QTest::newRow("questionnaire") << Text("1") << Text("3") << Text("3") << none << "OnlineTableViewController"
                                       << QStringList{appDelegate};
        QTest::newRow("web page") << Text("1") << Text("3") << Text("4") << none << "BaseWebViewViewController"
                                  << QStringList{appDelegate, QStringLiteral("setUrlString:http://example.test/page")};
        QTest::newRow("letters, no delegate") << Text("1") << Text("3") << Text("1") << none << "InterActiveViewController"
                                              << QStringList{};
        QTest::newRow("reports") << Text("1") << Text("3") << Text("6") << none << "SubmitViewController"
                                 << QStringList{QStringLiteral("setResourceid:77"), QStringLiteral("setResourcename:天气"), appDelegate, marker};
        QTest::newRow("micro-blog") << Text("1") << Text("3") << Text("7") << none << "QWLMDWeiboViewController"
                                    << QStringList{QStringLiteral("setProduct:<the item>"), QStringLiteral("setResourcename:天气"),
                                                   appDelegate, marker};
        QTest::newRow("101") << Text("1") << Text("3") << Text("101") << none << "QWLMViewController" << hub;
        QTest::newRow("102") << Text("1") << Text("3") << Text("102") << none << "JBXXViewController" << hub;
        QTest::newRow("103") << Text("1") << Text("3") << Text("103") << none << "BDRXViewController" << hub;
        QTest::newRow("104") << Text("1") << Text("3") << Text("104") << none << "KYQDJViewController" << hub;
        QTest::newRow("card list") << Text("1") << Text("2") << none << Text("3") << "BaseCardListViewController"
                                   << QStringList{QStringLiteral("setArticalUrl:") + base + QStringLiteral("/app/interfaces/infocontent.do"),
                                                  QStringLiteral("setIsNavgation:YES"), QStringLiteral("setResourceId:77"), marker,
                                                  QStringLiteral("setTitleName:天气"), appDelegate, QStringLiteral("setPageSize:2")};
        const auto columnList = [](const QString &commontype) {
            return QStringList{QStringLiteral("setTStyle:2"), marker, QStringLiteral("setTitleName:天气"),
                               QStringLiteral("setCommontype:") + commontype, QStringLiteral("setBannerid:88"), appDelegate,
                               QStringLiteral("setResourceId:77")};
        };
        QTest::newRow("list with banner") << Text("1") << Text("2") << none << Text("2") << "BaseTableDemoViewController" << columnList("2");
        QTest::newRow("list, commontype empty") << Text("1") << Text("2") << none << Text("") << "BaseTableDemoViewController"
                                                << columnList("");
        QTest::newRow("list, commontype absent") << Text("1") << Text("2") << none << none << "BaseTableDemoViewController"
                                                 << columnList("");
        QTest::newRow("list, commontype 03") << Text("1") << Text("2") << none << Text("03") << "BaseTableDemoViewController"
                                             << columnList("03");
        QTest::newRow("column group") << Text("1") << Text("1") << Text("9") << none << "BaseMultiColumnViewController"
                                      << QStringList{QStringLiteral("setResourceId:77"), QStringLiteral("setResourceName:天气"), appDelegate, marker};
        QTest::newRow("channel") << Text("0") << none << none << none << "BaseScrollDemoViewController"
                                 << QStringList{marker, QStringLiteral("setChannelid:77"), QStringLiteral("setTitleName:天气"), appDelegate};
        QTest::newRow("channel whatever coltype") << Text("0") << Text("3") << Text("5") << none << "BaseScrollDemoViewController"
                                                  << QStringList{marker, QStringLiteral("setChannelid:77"), QStringLiteral("setTitleName:天气"),
                                                                 appDelegate};
    }

    void homeMenuItemsOpenTheirScreens()
    {
        QFETCH(Text, type);
        QFETCH(Text, coltype);
        QFETCH(Text, hudongtype);
        QFETCH(Text, commontype);
        QFETCH(QString, screen);
        QFETCH(QStringList, setters);

        const std::optional<MenuRoute> route = MenuRouter::route(item(type, coltype, hudongtype, commontype), base);
        QVERIFY(route);
        QCOMPARE(route->screen, screen);
        QCOMPARE(route->describeSetters(), setters);
    }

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
        QTest::newRow("type 01") << Text("01") << Text("1") << Text();
        QTest::newRow("no type") << Text() << Text("1") << Text();
    }

    void itemsThatOpenNothing()
    {
        QFETCH(Text, type);
        QFETCH(Text, coltype);
        QFETCH(Text, hudongtype);
        QVERIFY(!MenuRouter::route(item(type, coltype, hudongtype, Text()), base));
    }

    void userMenuControlsOpenTheirScreens_data()
    {
        QTest::addColumn<UserMenuRouter::Action>("action");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("setters");

        using A = UserMenuRouter::Action;
        const QString out;
        const QString in = QStringLiteral("u-1");
        const QString blank = QStringLiteral(" \n");
        const QString social = QStringLiteral("1");
        const QString phone = QStringLiteral("2");
        QTest::newRow("search") << A::Search << out << social << "SearchViewController"
                                << QStringList{QStringLiteral("setResourceid:"), QStringLiteral("setType:0")};
        QTest::newRow("subscriptions, signed out") << A::Sub << out << social << "ThirdPartyLoginViewController"
                                                   << QStringList{QStringLiteral("setTitleName:订阅"), theMenu};
        QTest::newRow("subscriptions, blank login id") << A::Sub << blank << social << "ThirdPartyLoginViewController"
                                                       << QStringList{QStringLiteral("setTitleName:订阅"), theMenu};
        QTest::newRow("subscriptions, phone mode") << A::Sub << out << phone << "PhoneLoginViewController" << QStringList{};
        QTest::newRow("subscriptions, signed in") << A::Sub << in << social << "MySubscribelistViewController" << QStringList{};
        QTest::newRow("messages, signed out") << A::Msg << out << social << "MessageViewController" << QStringList{};
        QTest::newRow("favourites, signed out") << A::Fav << out << social << "CollectionViewController" << QStringList{};
        QTest::newRow("avatar") << A::PushToLogin << out << social << "ThirdPartyLoginViewController" << QStringList{theMenu};
        QTest::newRow("avatar, phone mode") << A::PushToLogin << out << phone << "PhoneLoginViewController" << QStringList{};
        QTest::newRow("feedback") << A::Feedback << in << social << "BaseFeedbackViewController" << QStringList{};
        QTest::newRow("settings") << A::Setting << out << social << "SettingViewController" << QStringList{};
    }

    void userMenuControlsOpenTheirScreens()
    {
        QFETCH(UserMenuRouter::Action, action);
        QFETCH(QString, loginId);
        QFETCH(QString, mode);
        QFETCH(QString, screen);
        QFETCH(QStringList, setters);

        const std::optional<MenuRoute> route = UserMenuRouter::route(action, loginId, mode);
        QVERIFY(route);
        QCOMPARE(route->screen, screen);
        QCOMPARE(route->describeSetters(), setters);
    }

    void signInInAnUnknownModeOpensNothing()
    {
        QVERIFY(!UserMenuRouter::route(UserMenuRouter::Action::Sub, QString(), QStringLiteral("3")));
        QVERIFY(!UserMenuRouter::route(UserMenuRouter::Action::PushToLogin, QString(), QString()));
        QCOMPARE(UserMenuRouter::route(UserMenuRouter::Action::Sub, QStringLiteral("u-1"), QStringLiteral("3"))->screen,
                 QStringLiteral("MySubscribelistViewController"));
    }

    void rowsAreDispatchedByTheirCaption()
    {
        QCOMPARE(UserMenuRouter::actionForRow(QStringLiteral("反馈")), UserMenuRouter::Action::Feedback);
        QCOMPARE(UserMenuRouter::actionForRow(QStringLiteral("设置")), UserMenuRouter::Action::Setting);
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
        QTest::newRow("Scale_And_Fade") << "Scale_And_Fade" << int(Kind::ScaleAndFade) << 0.6 << 100.0 << 0.8;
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
        QCOMPARE(int(animator.kind()), kind);
        QCOMPARE(animator.maximumFadeAlpha(), fadeAlpha);
        QCOMPARE(animator.slideMovement(), movement);
        QCOMPARE(animator.minimumScale(), minimumScale);
        QCOMPARE(animator.fadeColor(), QColor(Qt::black));
    }

private:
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
