/*
 * Serves each kind of portal reply first whole and then altered, and compares what the window
 * shows and what the app home holds before and after. A table of reply kinds supplies the route,
 * the JSON templates and the way to open or refresh the screen, and two data-driven tests walk it
 * by index. The first test expects a spoiled reply to leave both untouched and a whole one to
 * change something; the second expects digits sent as JSON numbers to give the same result as
 * digits sent as text. Both wait for the exchanges and animations to end before they read the
 * window or the disk.
 */
#include "DatabaseTest.h"
#include "DeviceStage.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/ScreenArgs.h"
#include "columns/TopicBase.h"
#include "letters/ThingTableViewController.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/TelephoneViewController.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/SubscribeService.h"
#include "reading/ArticleCommentViewController.h"
#include "reports/MySubmitListViewController.h"
#include "reports/OnlineServer.h"
#include "reports/SubmitViewController.h"
#include "reports/SurveyServer.h"
#include "scaffold/OpenerMarkers.h"
#include "shell/ClientScreenMakers.h"
#include "shell/Product1Service.h"
#include "shell/Product3ViewController.h"
#include "shell/ShellScreenArgs.h"
#include "util/BaseDAO.h"
#include "util/FlagDao.h"
#include "weather/ArticleViewController.h"
#include "weather/ChangeCityViewController.h"

#include "platform/core/AppHome.h"
#include "platform/net/HttpRequest.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace platform;

namespace {

// Items that spoil a list in the ways a proxy was seen to spoil replies; each goes after the
// whole reply's items.
const QString notObjects = QStringLiteral(R"(,null,5,"s",true)");

// The reply with every whole number a portal's serializer may write as a JSON number (an id, an
// order, a count, a time, a flag: a text of digits without a leading zero) written so.
QString withNumbers(const QString &reply)
{
    // Only a quoted value directly after a colon matches, so keys and array elements stay as they
    // are. "orderid":"3" becomes "orderid":3 and the 13-digit "time":"1418630400000" loses its
    // quotes too, while "1000.00", "000-0000" and the 18-digit account number stay text. The limit
    // of 15 digits keeps every converted value below 2^53, where a double still holds each whole
    // number exactly.
    static const QRegularExpression digits(QStringLiteral(R"re(:"(0|[1-9][0-9]{0,14})")re"));
    return QString(reply).replace(digits, QStringLiteral(":\\1"));
}

// A device window whose screens come from the client's own makers, tall enough that every row
// a reply fills is on screen.
struct ReplyStage : DeviceStage
{
    explicit ReplyStage(TestHarness &harness)
        : DeviceStage(harness, QSize(320, 1400))
    {
    }

    // Returns the screen it was given, or null when the window is not exposed in time; the openers
    // pass that null on, so the tests stop at their own check instead of reading a window that was
    // never drawn.
    ViewController *show(ViewController *screen)
    {
        pushOnNewFrame(screen);
        window->show();
        return QTest::qWaitForWindowExposed(window.get()) ? screen : nullptr;
    }

    const ScreenMakers makers = clientScreenMakers();
};

// One reply kind that fills a cache or a screen: the route that answers it, its whole reply
// (an items list whose end "%EXTRA%" marks and, for a stamped list, its "%FLAG%"), the extra
// items a changed reply adds and that each spoiling puts there, the screen that shows it and
// how that screen asks again (a new screen, or its own refresh).
struct ReplyKind
{
    // Used only to label the data rows; the tests find a kind by its index in the list.
    QString name;
    // Must be exactly the path the screen posts to: it sets the portal's answer and is also the
    // key by which settled() counts the screen's requests.
    QString path;
    QString reply;
    // This text and the three spoiled ones after it start with a comma, because "%EXTRA%" stands
    // directly behind the last item of the list. "[{1}%EXTRA%]" with ",{2}" gives "[{1},{2}]", and
    // with an empty text gives "[{1}]", so the result is valid JSON either way.
    QString added;
    // A number in place of an id is not enough to spoil an item, since numbersAreTheirText expects
    // such numbers to be read as text. Each of these items therefore also has an array, an object
    // or a boolean where a text belongs.
    QString wrongTypes;
    QString controlInName;
    // Where an item of the kind has no address, another of its text fields carries the control
    // character, such as the amount in the fund history, the state in the matters or the id in the
    // cities.
    QString controlInAddress;
    // The other routes the screen asks, answered whole.
    QList<QPair<QString, QString>> alsoServed;
    // Builds a new screen and shows it on the stage. Both the first showing and, for a kind
    // without a refresh, the second one go through it, so it must be callable more than once on
    // the same stage.
    std::function<ViewController *(ReplyStage &stage)> open;
    // Empty: the screen is opened again.
    std::function<void(ViewController *screen)> refresh;
    // For a reply built into the client (the questionnaires): the merge its list runs on it, the
    // portal's answer unread.
    std::function<void(const QString &reply)> builtIn;
    // For a screen that shows its replies after its exchanges have ended: whether it has.
    std::function<bool(ViewController *screen)> shown;

    // Decides whether the kind gets the additional data row in which the flag itself is spoiled.
    bool stamped() const { return reply.contains(QLatin1String("%FLAG%")); }

    // The flag is pasted in as a bare JSON token, so a text flag has to bring its own quotes: "f2"
    // with quotes gives "flag":"f2", and true without them gives a boolean. For a kind without a
    // "%FLAG%" mark the first replacement finds nothing and the flag is ignored.
    QString with(const QString &flag, const QString &extra) const
    {
        return QString(reply).replace(QLatin1String("%FLAG%"), flag).replace(QLatin1String("%EXTRA%"), extra);
    }
};

// The subscriptions are shown again once their three exchanges have all ended.
bool queueEnded(ViewController *screen)
{
    // The cast is used unchecked, so this may only be set as the check of a kind whose opener
    // makes a MySubscribelistViewController. A screen without a service, or a service without a
    // queue, counts as ended.
    const SubscribeService *service = qobject_cast<MySubscribelistViewController *>(screen)->subscribeService();
    return !service || !service->queue();
}

// Turns "first.do" into "/app/interfaces/first.do". The kinds whose routes lie elsewhere, such as
// the topic list or the hotlines, spell out their whole path instead.
QString portalInterface(const char *name)
{
    return QStringLiteral("/app/interfaces/") + QLatin1String(name);
}

// Builds the whole table anew on each call. The tests hand only an index from their data function
// to their body, so the order must be the same on every call.
QList<ReplyKind> replyKinds()
{
    // The templates are filled with QString::arg, which replaces only a percent sign followed by a
    // place number; the "%FLAG%" and "%EXTRA%" marks therefore survive it and are left for
    // ReplyKind::with. tab.arg("21", "要闻动态", "1") fills the id, the name and the order in one
    // pass, so nothing inside an inserted text is taken for a place.
    const QString tab = QStringLiteral(R"({"resourceid":"%1","resourcename":"%2","resourcetype":"2","orderid":"%3","commontype":"4"})");
    const QString item = QStringLiteral(R"({"titleid":"%1","titletext":"%2","infotype":"1","listtype":"1","time":"1418630400000"})");
    // The \n in a raw string is a JSON escape, so the parsed context contains a line feed. It
    // belongs to the whole reply, which means the check has to let a line break through in a body
    // text although it refuses other control characters in names.
    const QString comment = QStringLiteral(
        R"({"commentid":"%1","name":"%2","context":"说得好\n赞同","infotime":"1418630400000","goodnum":"2","isgood":"false","clienttype":"2","address":"青岚市"})");
    // %1 occurs twice and both places are filled, so column 501 also has the order 501, and the
    // columns keep the order of their ids.
    const QString column = QStringLiteral(R"({"resourceid":"%1","resourcename":"%2","resourcetype":"2","classid":"1","orderid":"%1"})");
    const QString city = QStringLiteral(R"({"cityname":"%1","cityid":"%2","firstletter":"%3","state":"1","acronym":"x"})");
    const QString report = QStringLiteral(
        R"({"id":"%1","title":"%2","name":"市民","time":"2015-06-12 14:30:00","isreply":"true","classify":"市政","picpath":"","videopath":"","audiopath":""})");
    // "000-0000" is not a plain run of digits, so withNumbers leaves it quoted while it unquotes
    // the itemId.
    const QString hotline = QStringLiteral(R"({"telephoneid":"%1","telephonename":"%2","landlinenumber":"000-0000","telephoneimage":"","itemId":"1"})");
    // The first argument serves as both order and time, so the second questionnaire is also the
    // later one; the empty start and end times are part of a whole reply.
    const QString questionnaire = QStringLiteral(
        R"({"orderid":"%1","topid":"0","time":"%1","surveyID":"%2","titleStr":"%3","startTime":"","endTime":"","surveyState":"2"})");
    const QString solicitation = QStringLiteral(
        R"({"orderid":"%1","topid":"0","time":"%1","solicitationID":"%2","titleStr":"%3","startTime":"2015-06-01","endTime":"2015-07-01","state":"1"})");

    const QString menuItem = QStringLiteral(
        R"({"id":"%1","name":"%2","type":"1","coltype":"2","hudongtype":"","hudongurl":"","firstpic":"","islogin":"0","havenew":"1","orderid":"%1","commontype":"1","bannerid":""})");

    // Each entry is filled by position in the order of the fields of ReplyKind. Trailing callbacks
    // may be left out and are then empty; an entry that needs a later one has to write {} for
    // those before it, as the subscriptions do for the refresh and the built-in merge ahead of
    // queueEnded.
    return {
        {"home menu", portalInterface("first.do"),
         QStringLiteral(R"({"flag":%FLAG%,"channels":[%1,%2%EXTRA%]})").arg(menuItem.arg("1", "山河要闻"), menuItem.arg("2", "政务公开")),
         "," + menuItem.arg("3", "通知公告"), R"(,{"id":3,"name":["通知公告"],"type":"1","orderid":"3"})", "," + menuItem.arg("3", "通知\\u0000公告"),
         R"(,{"id":"3","name":"通知公告","type":"1","orderid":"3","firstpic":"http://127.0.0.1/\u001b[31m.png"})", {},
         [](ReplyStage &stage) {
             // As a launch does: the menu asked for with its stored stamp, then shown from the cache.
             auto *menu = new Product3ViewController;
             // The stamp is read afresh at each opening, so the second opening asks with whatever
             // the first reply left in the cache. If a refused reply had stored its stamp, that
             // would show in the snapshot of the FLAGS table.
             Product1Service(menu).requsetChannelList(
                 {{QStringLiteral("flag"), FlagDao::storedStamp(FlagKind::HomeMenu, Product1Service::flagResourceId)}},
                 [menu] {
                     // Runs when the exchange has ended and reads the entries back through
                     // findInfoList instead of taking them from the reply, so the menu shows what
                     // the cache holds after the merge.
                     menu->setDataSource(Product1Service::findInfoList());
                     // The collection view may not exist when the entries arrive; they are then
                     // kept as the data source and there is nothing to reload.
                     if (menu->picCollectionView())
                         menu->picCollectionView()->reloadData();
                 },
                 {});
             return stage.show(menu);
         }},
        {"channel columns", portalInterface("chancates.do"),
         QStringLiteral(R"({"flag":%FLAG%,"resource":[%1,%2%EXTRA%]})").arg(tab.arg("21", "要闻动态", "1"), tab.arg("22", "政务公开", "2")),
         "," + tab.arg("23", "通知公告", "3"), R"(,{"resourceid":23,"resourcename":["通知"],"orderid":"3","commontype":"4"})",
         "," + tab.arg("23", "通\\u0000知", "3"),
         R"(,{"resourceid":"23","resourcename":"通知","orderid":"3","commontype":"4","cateimgurl":"http://127.0.0.1/\u001b[31m.png"})",
         {}, [](ReplyStage &stage) {
             return stage.show(stage.makers.make(BaseScrollDemoViewControllerArgs{.channelid = "7", .titleName = "山河资源"}, {}));
         }},
        {"column groups", portalInterface("cates.do"),
         QStringLiteral(R"({"flag":%FLAG%,"resource":[%1,%2%EXTRA%]})")
             .arg(R"({"resourceid":"831","resourcename":"机构职能","resourcetype":"2","parid":"83"})",
                  R"({"resourceid":"832","resourcename":"领导信息","resourcetype":"2","parid":"83"})"),
         R"(,{"resourceid":"833","resourcename":"内设机构","resourcetype":"2","parid":"83"})",
         R"(,{"resourceid":833,"resourcename":"内设机构","resourcetype":true,"parid":"83"})",
         R"(,{"resourceid":"833","resourcename":"内设\u001b[31m机构","resourcetype":"2","parid":"83"})",
         R"(,{"resourceid":"833","resourcename":"内设机构","resourcetype":"2","parid":"83","hudongurl":"http://127.0.0.1/\u0000"})",
         {}, [](ReplyStage &stage) {
             // The resourceId 83 is the parid of every group in the reply, the added one included,
             // so all of them belong under the column this screen opens.
             return stage.show(stage.makers.make(BaseMultiColumnViewControllerArgs{.resourceId = "83", .resourceName = "多级栏目",
                                                                                   .isFrom = OpenerMarkers::sideMenu},
                                                 {}));
         }},
        {"card lists", portalInterface("cardinfolist.do"),
         QStringLiteral(R"({"flag":%FLAG%,"resourceid":"40","resname":"卡片","tag":[{"tagid":"401","tagname":"本周要闻","orderid":"1",)"
                        R"("time":"1418630400000","resourcetitle":[%1]}%EXTRA%]})")
             .arg(item.arg("40101", "山河资源部召开会议")),
         QStringLiteral(R"(,{"tagid":"402","tagname":"通知公告","orderid":"2","time":"1418630400000","resourcetitle":[%1]})")
             .arg(item.arg("40201", "通知一则")),
         R"(,{"tagid":402,"tagname":["通知"],"orderid":"2","resourcetitle":[]})",
         R"(,{"tagid":"402","tagname":"通\u0001知","orderid":"2","resourcetitle":[]})",
         R"(,{"tagid":"402","tagname":"通知","orderid":"2","resourcetitle":[{"titleid":"40201","titletext":"通知","imageurl":"http://127.0.0.1/\u001b[31m.png"}]})",
         {}, [](ReplyStage &stage) {
             return stage.show(stage.makers.make(
                 BaseCardListViewControllerArgs{.resourceId = "40", .isFrom = OpenerMarkers::sideMenu, .titleName = "卡片", .pageSize = "2"}, {}));
         }},
        {"topic list", "/Interface/BaseTopic/BaseTopic.jsp",
         R"({"resourceid":"1","list":[{"topicid":"1","topicname":"山河资源规划","showtype":"0","orderid":"1","detail":"规划纲要"}%EXTRA%]})",
         R"(,{"topicid":"2","topicname":"世界地球日","showtype":"0","orderid":"2"})",
         R"(,{"topicid":2,"topicname":{"t":"世界地球日"},"showtype":"0","orderid":"2"})",
         R"(,{"topicid":"2","topicname":"世界\u0000地球日","showtype":"0","orderid":"2"})",
         R"(,{"topicid":"2","topicname":"世界地球日","topicpic":"http://127.0.0.1/\u001b[31m.png","showtype":"0","orderid":"2"})",
         {}, [](ReplyStage &stage) {
             // The url names the same route as the kind's path. This kind refreshes the open
             // screen, so the refused reply is tested against a list that is already filled.
             return stage.show(stage.makers.make(TopicBaseArgs{.url = "/Interface/BaseTopic/BaseTopic.jsp", .resid = "1", .pagesize = 10}, {}));
         },
         [](ViewController *screen) { qobject_cast<TopicBase *>(screen)->refreshDtaList(); }},
        {"article list", portalInterface("infolist.do"),
         QStringLiteral(R"({"resource":[{"resourceid":"12","resname":"要闻","flag":%FLAG%,"resourcetitle":[%1,%2%EXTRA%]}]})")
             .arg(item.arg("1201", "山河资源部召开新闻发布会"), item.arg("1202", "国土绿化状况公报")),
         "," + item.arg("1203", "土地调查成果发布"), R"(,{"titleid":"1203","titletext":["土地"],"infotype":true})",
         "," + item.arg("1203", "土地\\u001b[31m调查"),
         R"(,{"titleid":"1203","titletext":"土地调查","imageurl":"http://127.0.0.1/\u0000.png","infotype":"1"})", {},
         [](ReplyStage &stage) {
             return stage.show(stage.makers.make(
                 BaseTableDemoViewControllerArgs{.tStyle = "1", .titleName = "要闻", .commontype = "1", .resourceId = "12"}, {}));
         }},
        {"search", portalInterface("searchinfolist.do"),
         QStringLiteral(R"({"resource":[{"resourceid":"12","resname":"要闻","resourcetitle":[%1%EXTRA%]}]})").arg(item.arg("1201", "资源调查公报")),
         "," + item.arg("1202", "资源保护条例"), R"(,{"titleid":1202,"titletext":{"a":"资源"},"infotype":"1"})",
         "," + item.arg("1202", "资源\\u0000保护"), R"(,{"titleid":"1202","titletext":"资源保护","url":"http://127.0.0.1/\u001b[31m","infotype":"5"})",
         {}, [](ReplyStage &stage) {
             // The keyword occurs in the title of the added item as well, so that item is a
             // plausible result of the same search.
             return stage.show(stage.makers.make(QWLMDSearchViewControllerArgs{.keyword = "资源", .type = "0", .resourceid = ""}, {}));
         }},
        {"comments", portalInterface("commentlist.do"), QStringLiteral(R"({"infolist":[%1%EXTRA%]})").arg(comment.arg("1", "读者甲")),
         "," + comment.arg("2", "读者乙"), R"(,{"commentid":2,"name":["读者乙"],"context":"好"})", "," + comment.arg("2", "读者\\u0001乙"),
         R"(,{"commentid":"2","name":"读者乙","context":"好","nameimage":"http://127.0.0.1/\u001b[31m.png","address":"青岚\u0000市"})", {},
         [](ReplyStage &stage) {
             auto *screen = new ArticleCommentViewController;
             screen->setResourceid(QStringLiteral("12"));
             screen->setTitleid(QStringLiteral("1201"));
             screen->setCtype(QStringLiteral("1"));
             return stage.show(screen);
         }},
        {"messages", portalInterface("pushinfolist.do"),
         QStringLiteral(R"({"resource":[{"flag":%FLAG%,"resourcetitle":[%1%EXTRA%]}]})")
             .arg(R"({"titleid":"9001","titletext":"山河资源部发布公告","sendtime":"1418630400000","infotype":"1","resourceid":"12"})"),
         R"(,{"titleid":"9002","titletext":"天气提醒","sendtime":"1418630400001","infotype":"1","resourceid":"12"})",
         R"(,{"titleid":"9002","titletext":true,"sendtime":["1"],"infotype":"1"})",
         R"(,{"titleid":"9002","titletext":"天气\u0000提醒","sendtime":"1418630400001","infotype":"1"})",
         R"(,{"titleid":"9002","titletext":"天气提醒","sendtime":"1418630400001","infotype":"5","url":"http://127.0.0.1/\u001b[31m"})", {},
         [](ReplyStage &stage) { return stage.show(stage.makers.make(MessageViewControllerArgs{}, {})); }},
        {"subscription catalogue", portalInterface("bookcateslist.do"),
         QStringLiteral(R"({"flag":%FLAG%,"resource":[%1,%2%EXTRA%]})").arg(column.arg("501", "要闻动态"), column.arg("502", "政策法规")),
         "," + column.arg("503", "通知公告"), R"(,{"resourceid":503,"resourcename":["通知"],"classid":"1"})",
         "," + column.arg("503", "通知\\u001b[31m公告"), R"(,{"resourceid":"503","resourcename":"通知公告","cateimgurl":"http://127.0.0.1/\u0000"})",
         {{portalInterface("bookcatesdimension.do"), R"({"flag":"c1","classes":[{"classid":"1","classname":"新闻"}]})"},
          {portalInterface("mybookcateslist.do"),
           R"({"resource":[{"resourceid":"501","oprtime":"2"},{"resourceid":"502","oprtime":"1"},{"resourceid":"503","oprtime":"0"}]})"}},
         [](ReplyStage &stage) { return stage.show(stage.makers.make(MySubscribelistViewControllerArgs{}, {})); }, {}, {},
         queueEnded},
        {"my subscriptions", portalInterface("mybookcateslist.do"), R"({"resource":[{"resourceid":"501","oprtime":"2"}%EXTRA%]})",
         R"(,{"resourceid":"502","oprtime":"1"})", R"(,{"resourceid":502,"oprtime":true})", R"(,{"resourceid":"502\u0000","oprtime":"1"})",
         R"(,{"resourceid":"502","oprtime":"1\u001b[31m"})",
         {{portalInterface("bookcatesdimension.do"), R"({"flag":"c1","classes":[{"classid":"1","classname":"新闻"}]})"},
          {portalInterface("bookcateslist.do"),
           QStringLiteral(R"({"flag":"l1","resource":[%1,%2]})").arg(column.arg("501", "要闻动态"), column.arg("502", "政策法规"))}},
         [](ReplyStage &stage) { return stage.show(stage.makers.make(MySubscribelistViewControllerArgs{}, {})); }, {}, {},
         queueEnded},
        {"weather", portalInterface("weather.do"),
         R"({"resultcode":"200","result":{"sk":{"date":"2015年06月12日","time":"14:30","weather":"晴","temp":"21","wind":"东风3级","pm25":"40"},)"
         R"("future":[{"temperature":"18~26℃","weather":"晴","week":"星期五","daypicurl":"day_00"},)"
         R"({"temperature":"19~27℃","weather":"多云","week":"星期六","daypicurl":"day_01"}%EXTRA%],)"
         R"("airindex":{"index":"55","PM2.5":"40","PM10":"60","NO2":"20","SO2":"10","CO":0.8,"O3":"30"},)"
         R"("index":[{"title":"穿衣指数","zs":"舒适","des":"建议着长袖。\n早晚凉。"}]}})",
         R"(,{"temperature":"20~28℃","weather":"小雨","week":"星期日","daypicurl":"day_07"})",
         R"(,{"temperature":20,"weather":["小雨"],"week":"星期日","daypicurl":"day_07"})",
         R"(,{"temperature":"20~28℃","weather":"小雨","week":"星期\u0000日","daypicurl":"day_07"})",
         R"(,{"temperature":"20~28℃","weather":"小雨","week":"星期日","daypicurl":"day_\u001b[31m07"})", {},
         [](ReplyStage &stage) {
             // Opened once and then asked again by its own pull to refresh, so a spoiled forecast
             // has to leave the values already on this page standing. The extra item is a third
             // day in the "future" list, after the two that the whole reply holds.
             auto *page = new ArticleViewController;
             page->setPageContent(QStringLiteral("泰州"));
             page->setCityId(QStringLiteral("101191201"));
             page->setResourceId(QStringLiteral("77"));
             return stage.show(page);
         },
         [](ViewController *screen) { qobject_cast<ArticleViewController *>(screen)->pullToRefresh(); }},
        {"cities", portalInterface("area.do"),
         QStringLiteral(R"({"flag":%FLAG%,"citys":[%1,%2%EXTRA%]})").arg(city.arg("泰州", "101191201", "T"), city.arg("北京", "101010100", "B")),
         "," + city.arg("上海", "101020100", "S"), R"(,{"cityname":["上海"],"cityid":101020100,"firstletter":"S"})",
         "," + city.arg("上\\u0000海", "101020100", "S"), "," + city.arg("上海", "1010\\u001b[31m", "S"), {},
         [](ReplyStage &stage) { return stage.show(new ChangeCityViewController); }},
        {"fund history", "/Interface/GJJCX/GJJZH.jsp",
         R"({"from":"青岚市住房公积金管理中心","number":"320100000000000000","countbalance":"1000.00","accountinfo":[)"
         R"({"date":"2015-01-05","business":"汇缴","amount":"500.00","amountcount":"1000.00","accumulationid":"9"}%EXTRA%]})",
         R"(,{"date":"2014-12-05","business":"汇缴","amount":"500.00","amountcount":"500.00","accumulationid":"8"})",
         R"(,{"date":["2014-12-05"],"business":{"a":1},"amount":true,"accumulationid":"8"})",
         R"(,{"date":"2014-12-05","business":"汇\u0000缴","amount":"500.00","amountcount":"500.00","accumulationid":"8"})",
         R"(,{"date":"2014-12-05","business":"汇缴","amount":"500.00","amountcount":"\u001b[31m500","accumulationid":"8"})", {},
         [](ReplyStage &stage) {
             auto *history = new GJJZHXXViewController;
             // The screen is given its address from outside, so the route here has to repeat the
             // kind's path; with any other route settled() would see no request and run out of
             // time.
             history->setGjjzhxxUrl(stage.url(QStringLiteral("/Interface/GJJCX/GJJZH.jsp")));
             history->setGjjzh(QStringLiteral("000000200001"));
             history->setGjjinfoId(QStringLiteral("GJ2001"));
             return stage.show(history);
         }},
        {"hotline categories", "/Interface/HMT/HMTCX.jsp", R"([{"itemId":"1","itemname":"政务服务","itemimage":""}%EXTRA%])",
         R"(,{"itemId":"2","itemname":"公共事业","itemimage":""})", R"(,{"itemId":2,"itemname":["公共事业"]})",
         R"(,{"itemId":"2","itemname":"公共\u0001事业","itemimage":""})", R"(,{"itemId":"2","itemname":"公共事业","itemimage":"http://127.0.0.1/\u001b[31m"})",
         {}, [](ReplyStage &stage) {
             // Three routes are passed in, but only the first is the kind's path, the one whose
             // requests are counted; the other two are the addresses for the list and the article.
             return stage.show(new HMTCXViewController(stage.url(QStringLiteral("/Interface/HMT/HMTCX.jsp")), QStringLiteral("1"),
                                                       QStringLiteral("号码通"), stage.url(QStringLiteral("/Interface/HMT/HMTList.jsp")),
                                                       stage.url(QStringLiteral("/Interface/HMT/HMTArtical.jsp"))));
         }},
        {"hotline list", "/Interface/HMT/HMTList.jsp", QStringLiteral(R"([%1%EXTRA%])").arg(hotline.arg("T001", "市民服务热线")),
         "," + hotline.arg("T002", "供水服务热线"), R"(,{"telephoneid":"T002","telephonename":{"n":"供水"},"landlinenumber":2})",
         "," + hotline.arg("T002", "供水\\u0000热线"), R"(,{"telephoneid":"T002","telephonename":"供水","telephoneimage":"http://127.0.0.1/\u001b[31m"})",
         {}, [](ReplyStage &stage) {
             return stage.show(new TelephoneViewController(stage.url(QStringLiteral("/Interface/HMT/HMTList.jsp")), QStringLiteral("1"),
                                                           QStringLiteral("政务服务"), stage.url(QStringLiteral("/Interface/HMT/HMTArtical.jsp"))));
         }},
        {"matters", "/zarp3.3.9/interface/transactinfo/getTransactList.jsp",
         R"({"result":"true","message":"","hasmore":"false","transactlist":[{"id":"1","title":"关于用地审批的咨询","submitdate":"2015-06-12","state":"已办结"}%EXTRA%]})",
         R"(,{"id":"2","title":"关于矿产开采的投诉","submitdate":"2015-06-13","state":"办理中"})",
         R"(,{"id":2,"title":["投诉"],"submitdate":true,"state":"办理中"})",
         R"(,{"id":"2","title":"关于矿产\u0000开采","submitdate":"2015-06-13","state":"办理中"})",
         R"(,{"id":"2","title":"关于矿产开采","submitdate":"2015-06-13","state":"\u001b[31m办理中"})", {},
         [](ReplyStage &stage) {
             auto *list = new ThingTableViewController;
             list->setSysid(QStringLiteral("121"));
             return stage.show(list);
         }},
        {"reports", portalInterface("broke/list.do"), QStringLiteral(R"({"infolist":[%1%EXTRA%]})").arg(report.arg("1", "路灯不亮")),
         "," + report.arg("2", "井盖破损"), R"(,{"id":2,"title":["井盖"],"isreply":true})", "," + report.arg("2", "井盖\\u0000破损"),
         R"(,{"id":"2","title":"井盖破损","name":"市民","time":"2015-06-12 14:30:00","picpath":"http://127.0.0.1/\u001b[31m.jpg"})", {},
         [](ReplyStage &stage) {
             auto *list = new SubmitViewController;
             list->setResourceid(QStringLiteral("36"));
             list->setResourcename(QStringLiteral("随手拍"));
             return stage.show(list);
         }},
        {"my reports", portalInterface("broke/mylist.do"), QStringLiteral(R"({"infolist":[%1%EXTRA%]})").arg(report.arg("1", "路灯不亮")),
         "," + report.arg("2", "井盖破损"), R"(,{"id":2,"title":{"t":"井盖"}})", "," + report.arg("2", "井盖\\u001b[31m破损"),
         R"(,{"id":"2","title":"井盖破损","name":"市民","time":"2015-06-12 14:30:00","audiopath":"http://127.0.0.1/\u0000.mp3"})", {},
         [](ReplyStage &stage) { return stage.show(new MySubmitListViewController); }},
        {"questionnaires", portalInterface("weather.do"),
         QStringLiteral(R"({"key":"撤稿标识位","info":[%1%EXTRA%]})").arg(questionnaire.arg("1", "2001", "土地利用调查")),
         "," + questionnaire.arg("2", "2002", "矿产资源调查"), R"(,{"orderid":2,"surveyID":2002,"titleStr":["矿产"]})",
         "," + questionnaire.arg("2", "2002", "矿产\\u0000资源"), "," + questionnaire.arg("2", "2002\\u001b[31m", "矿产资源"), {},
         [](ReplyStage &stage) { return stage.show(stage.makers.make(OnlineTableViewControllerArgs{}, {})); }, {},
         [](const QString &reply) { QVERIFY(OnlineServer::insertInfoTable(reply) != CacheMerge::Outcome::WriteFailed); }},
        {"solicitations", portalInterface("weather.do"),
         QStringLiteral(R"({"key":"撤稿标识位","info":[%1%EXTRA%]})").arg(solicitation.arg("1", "3001", "征求意见一")),
         "," + solicitation.arg("2", "3002", "征求意见二"), R"(,{"orderid":2,"solicitationID":3002,"titleStr":true})",
         "," + solicitation.arg("2", "3002", "征求\\u0001意见"), "," + solicitation.arg("2", "3002\\u0000", "征求意见二"), {},
         [](ReplyStage &stage) { return stage.show(stage.makers.make(SurveyViewControllerArgs{}, {})); }, {},
         [](const QString &reply) { QVERIFY(SurveyServer::insertInfoTable(reply) != CacheMerge::Outcome::WriteFailed); }},
    };
}

// The texts the window shows, from top to bottom and left to right, as a person reads them.
QStringList shownTexts(QWidget *window)
{
    // Positions are taken relative to the window, since a widget's own position counts only from
    // its parent and could not be compared across different parents.
    QList<std::pair<QPoint, QString>> placed;
    for (QWidget *view : ViewQuery::allOf<QWidget>(window)) {
        const QString text = ViewQuery::textOf(view);
        if (!text.isEmpty())
            placed.append({view->mapTo(window, QPoint(0, 0)), text});
    }
    // Compares y first and x second, so a text at x 200, y 10 comes before one at x 0, y 40.
    // Sorting by place makes the result depend on the layout and not on the order in which the
    // widgets are walked.
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    QStringList texts;
    for (const auto &[place, text] : placed)
        texts.append(text);
    return texts;
}

// Every row of every table, each value with its type, and every file of the app home but the
// database's own, by its bytes: what a reply may have changed. A table's rows come in the order
// its merge wrote them, but for the stamps: each list's merge writes its own, and a screen that
// asks for several lists at once merges them in whatever order their replies land.
QStringList cacheSnapshot()
{
    // Two snapshots are equal only if the rows, their order, the value types and the file contents
    // all agree. The paths are stored relative to the app home, so snapshots from two different
    // homes can be compared as well.
    QStringList snapshot;
    BaseDAO dao;
    for (const BaseDAO::Row &table : dao.executeQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(0).toString();
        // In the other tables a changed row order counts as a difference. For FLAGS it would be
        // noise, so its rows are sorted by what they belong to, and rowid only settles ties.
        const QString order = name == QLatin1String("FLAGS") ? QStringLiteral("type, resourcesid, rowid") : QStringLiteral("rowid");
        for (const BaseDAO::Row &row : dao.executeQuery(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(name, order))) {
            QStringList values;
            // The type name keeps a stored number apart from a stored text with the same digits:
            // the values would otherwise both print as 2. Without it, a merge that wrote a JSON
            // number unconverted could pass for one that wrote text.
            for (const QVariant &value : row)
                values.append(QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString());
            snapshot.append(name + QLatin1Char('|') + values.join(QLatin1Char('|')));
        }
    }
    QDirIterator files(AppHome::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList fileLines;
    while (files.hasNext()) {
        const QString path = files.next();
        // Matches anywhere in the path, so files that SQLite puts beside the database under a name
        // containing ".db" are left out too. Their bytes may change without any row changing, and
        // the rows are already covered by the queries above.
        if (path.contains(QLatin1String(".db")))
            continue;
        QFile file(path);
        // Only a hash of the content is kept, so a picture that was replaced is noticed as well as
        // one that was added or removed. A file that cannot be opened adds no line.
        if (file.open(QIODevice::ReadOnly))
            fileLines.append(path.mid(AppHome::root().size()) + QLatin1Char(' ')
                             + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    }
    // QDirIterator promises no order, so the lines are sorted before two snapshots are compared.
    fileLines.sort();
    return snapshot + fileLines;
}

} // namespace

// Replies spoiled on their way, as a proxy in front of the portal was seen to spoil them: every
// reply kind that fills a cache or a screen is read through the typed check, so a spoiled reply
// never replaces what the cache holds (its rows, its stamp, its pictures) nor what the screen
// shows. A whole reply that adds an item shows the same check lets it through.
class SpoiledRepliesTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Makes five rows for each kind and a sixth for a stamped one, labelled like "topic list:
    // wrong types".
    void aSpoiledReplyChangesNothing_data()
    {
        // The column holds the index because a ReplyKind is no registered meta type and contains
        // callbacks; the finished reply text is passed beside it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("changes");
        const QList<ReplyKind> kinds = replyKinds();
        for (int index = 0; index < kinds.size(); ++index) {
            const ReplyKind &kind = kinds.at(index);
            // The flag and the item are spoiled separately, so a failing row tells which check let
            // the reply through.
            const auto row = [&](const char *what, const QString &flag, const QString &extra, bool changes) {
                QTest::addRow("%s: %s", qPrintable(kind.name), what) << index << kind.with(flag, extra) << changes;
            };
            // The first showing uses the flag "f1" and these rows use "f2", so a stamped reply
            // claims to be new. Were the bad item merely skipped and the rest merged, the rows
            // would look the same but the stamp would have moved from f1 to f2, and the snapshots
            // would differ.
            row("a whole reply", R"("f2")", kind.added, true);
            row("wrong types", R"("f2")", kind.wrongTypes, false);
            row("a control character in a name", R"("f2")", kind.controlInName, false);
            row("a control character in an address", R"("f2")", kind.controlInAddress, false);
            row("items that are not objects", R"("f2")", notObjects, false);
            // The added item is a whole one here, so the flag is the only thing wrong with the
            // reply and the only reason to refuse it.
            if (kind.stamped())
                row("a flag that is not text", "true", kind.added, false);
        }
    }

    void aSpoiledReplyChangesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, reply);
        QFETCH(bool, changes);
        const ReplyKind replyKind = replyKinds().at(kind);
        SamplePortal &portal = m_harness->portal();
        ReplyStage stage(*m_harness);

        // What the whole reply leaves: the cache, and the screen that shows it.
        ViewController *screen = showReply(stage, replyKind, replyKind.with(R"("f1")", QString()));
        QVERIFY(screen);
        const QStringList shownBefore = shownTexts(stage.window.get());
        const QStringList cacheBefore = cacheSnapshot();
        // Guards against an empty pass: a screen that never showed anything would also show the
        // same afterwards.
        QVERIFY2(!shownBefore.isEmpty(), "the screen shows nothing");

        // The reply of this row, and the screen asking again.
        const qsizetype asked = portal.posted(replyKind.path).size();
        // A built-in kind is merged directly, and its route keeps the dropping behaviour that
        // showReply gave it. For the others the new answer must be in place before the screen asks
        // again, or the screen would read the first reply a second time.
        if (replyKind.builtIn)
            replyKind.builtIn(reply);
        else
            portal.setBehaviour(replyKind.path, RouteBehaviour::serving(reply.toUtf8()));
        // A refresh tests what the open screen keeps; a new opening tests what can be rebuilt from
        // the cache and the reply together. In the second case the variable moves on to the new
        // screen, so that settled() asks the right one.
        if (replyKind.refresh)
            replyKind.refresh(screen);
        else
            QVERIFY((screen = replyKind.open(stage)));
        QVERIFY(settled(stage, replyKind, screen, asked));
        const QStringList shownAfter = shownTexts(stage.window.get());
        const QStringList cacheAfter = cacheSnapshot();

        if (changes) {
            // One of the two is enough, because a kind may fill a cache, a screen or both. This
            // row keeps the others honest: if every reply were refused, they would all pass and
            // only this one would fail.
            QVERIFY2(shownAfter != shownBefore || cacheAfter != cacheBefore, "a whole reply changed nothing");
            return;
        }
        // The cache is compared first and a failed comparison ends the test, so damage to the
        // stored data is reported ahead of its effect on the screen.
        QCOMPARE(cacheAfter, cacheBefore);
        QCOMPARE(shownAfter, shownBefore);
    }

    // A portal's serializer may write an id, an order, a count, a time or a flag as a JSON number:
    // each reply kind served so is stored and shown as when it comes as text, each on a new home.
    void numbersAreTheirText_data()
    {
        // One row per kind is enough, as the body itself runs both forms and compares them.
        QTest::addColumn<int>("kind");
        const QList<ReplyKind> kinds = replyKinds();
        for (int index = 0; index < kinds.size(); ++index)
            QTest::addRow("%s", qPrintable(kinds.at(index).name)) << index;
    }

    void numbersAreTheirText()
    {
        QFETCH(int, kind);
        const ReplyKind replyKind = replyKinds().at(kind);
        // The flag consists of digits on purpose: withNumbers turns "20150612" into a number,
        // while a flag like "f1" would stay text and the stamp would go untested.
        const QString reply = replyKind.with(R"("20150612")", replyKind.added);
        // Makes sure the two passes really differ; with no digits to convert, the comparison would
        // hold without proving anything.
        QVERIFY(withNumbers(reply) != reply);

        QStringList shown[2];
        QStringList cached[2];
        // The text form comes first and sets the expectation; the bool doubles as the index, 0 for
        // text and 1 for numbers.
        for (const bool numbers : {false, true}) {
            if (numbers) {
                // Ends the first home and starts another by hand, as the test framework does
                // between two test functions. Without this the second pass would find the rows and
                // stamps of the first, and could match them without having stored anything itself.
                cleanup();
                init();
            }
            // Lives inside the loop body, so the window and its screens are gone before cleanup()
            // runs for the next pass; the stage refers to the harness and must not outlive it.
            ReplyStage stage(*m_harness);
            QVERIFY(showReply(stage, replyKind, reply, numbers ? withNumbers : [](const QString &text) { return text; }));
            shown[numbers] = shownTexts(stage.window.get());
            // Each home is a device of its own, with an identity of its own.
            cached[numbers] = cacheSnapshot().filter(QRegularExpression(QStringLiteral("^(?!/Library/identifierForVendor )")));
        }
        QVERIFY2(!shown[0].isEmpty(), "the screen shows nothing");
        QCOMPARE(shown[1], shown[0]);
        QCOMPARE(cached[1], cached[0]);
    }

private:
    // Opens the kind's screen on the reply (each reply in the form given: the kind's own, and the
    // other routes the screen asks), and waits until the screen has read it; null when it did not.
    ViewController *showReply(ReplyStage &stage, const ReplyKind &kind, const QString &reply,
                              const std::function<QString(const QString &)> &form = [](const QString &text) { return text; })
    {
        // Fetched on each call and not kept by the callers, since numbersAreTheirText replaces the
        // harness between its two passes.
        SamplePortal &portal = m_harness->portal();
        for (const auto &[path, body] : kind.alsoServed)
            portal.setBehaviour(path, RouteBehaviour::serving(form(body).toUtf8()));
        if (kind.builtIn) {
            // A QVERIFY inside the merge callback records the failure but returns only from the
            // callback, so this function goes on. The callback accepts any outcome but
            // WriteFailed, so a refused reply must be reported as something else.
            kind.builtIn(form(reply));
            // The list's own exchange fails, so that only the reply given here is read.
            portal.setBehaviour(kind.path, RouteBehaviour::fromName(QStringLiteral("drop")));
        } else {
            portal.setBehaviour(kind.path, RouteBehaviour::serving(form(reply).toUtf8()));
        }
        // Opened last, once every route has its answer, because the screen may ask as soon as it
        // is shown. The count of 0 is right only while the portal has not yet been asked on this
        // path, so this has to be the first showing on its home.
        ViewController *screen = kind.open(stage);
        return screen && settled(stage, kind, screen, 0) ? screen : nullptr;
    }

    // Waits until the screen's request for the kind's reply has been answered and read, and the
    // window has come to rest.
    bool settled(const ReplyStage &stage, const ReplyKind &kind, ViewController *screen, qsizetype askedBefore)
    {
        // The request count comes first, since before the screen has asked, nothing is outstanding
        // and the window is still, which would look like the end. A dropped request has to count
        // as well, or the built-in kinds would never settle. The outstanding count covers the
        // screen's other exchanges too, and kind.shown is called only once all the rest holds.
        return Touch::waitFor([&] {
            return m_harness->portal().posted(kind.path).size() > askedBefore && HttpRequest::outstandingCount() == 0
                && Touch::movingAnimations(stage.window.get()).isEmpty() && (!kind.shown || kind.shown(screen));
        });
    }
};

// The class has Q_OBJECT and is defined in a source file, so its generated moc code has to be
// included here, after the definition.
PORTAL_TEST(SpoiledRepliesTest)
#include "SpoiledRepliesTest.moc"
