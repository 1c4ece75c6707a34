#include "LayoutCheck.h"
#include "PhoneSizes.h"
#include "SideMenuStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "lookups/GJJCXViewController.h"
#include "reading/ArticleFontSheet.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reports/SurveyListEntity.h"
#include "reports/SubmitViewController.h"
#include "reports/WhiteSomeViewController.h"
#include "reports/WriteCommentViewController.h"
#include "shell/Product3ViewController.h"
#include "weather/StreetDemoViewController.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Opens a screen in the stage, or a state of it, and says once it shows what is to be looked at.
using Opener = std::function<bool(SideMenuStage &)>;

WhiteSomeViewController *reportForm(SideMenuStage &stage)
{
    auto *form = new WhiteSomeViewController;
    form->setResourcename(QStringLiteral("随手拍"));
    if (!stage.push(form) || !Touch::waitFor([form] { return form->contactText() != nullptr; }, 15000))
        return nullptr;
    return form;
}

// The text view's keyboard bar, once a tap has given it the keyboard.
bool withKeyboardBar(TextView *text)
{
    Touch::tap(text);
    return Touch::waitFor([text] { return text->inputAccessoryView() && text->inputAccessoryView()->isVisible(); });
}

const QString longCaption = QStringLiteral(
    "岩溪地质调查队的队员们在野外作业点测量岩层走向，记录每一处露头的产状和岩性，采集标本带回实验室分析。"
    "工作从清晨持续到傍晚，队员们翻山越岭，一天要走二十多公里山路，为区域地质图的修编积累第一手资料。");

// The home menu with a name longer than the four characters the portal's names have, between
// two of the usual length.
bool homeMenuWithALongName(SideMenuStage &stage)
{
    auto *menu = new Product3ViewController;
    QList<Product1Entity> items;
    for (const QString &name : {QStringLiteral("山河要闻"), QStringLiteral("通知公告新"), QStringLiteral("政务公开")})
        items.append(Product1Entity{.ID = QStringLiteral("1"), .name = name, .type = QStringLiteral("0")});
    menu->setDataSource(items);
    return stage.push(menu) && Touch::waitFor([menu] { return menu->picCollectionView()->visibleCells().size() == 3; });
}

} // namespace

// Screens and states that the tour of every screen does not reach, with the sample portal's data
// at both sizes: the keyboard bars of the forms, the sheets, the bars of the lists and lookups, the
// photo browser's caption, a home-menu name longer than the portal's. Nothing stops at the phone's
// width on a wider window but a sheet's panel, which the device keeps at it; no text is cut or
// crowded.
class WholeScreensLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void screensSpanTheWindowAndShowTheirTextsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Opener>("open");
        const QList<QPair<const char *, Opener>> screens{
            {"report form with its keyboard bar",
             [](SideMenuStage &stage) {
                 WhiteSomeViewController *form = reportForm(stage);
                 return form && withKeyboardBar(form->textView());
             }},
            {"report form with its attachment sheet",
             [](SideMenuStage &stage) {
                 WhiteSomeViewController *form = reportForm(stage);
                 if (!form)
                     return false;
                 Touch::tap(form->picBtn());
                 return Touch::waitFor([form] { return form->fontView()->isVisible(); });
             }},
            {"report list",
             [](SideMenuStage &stage) {
                 auto *list = new SubmitViewController;
                 list->setResourceid(QStringLiteral("36"));
                 list->setResourcename(QStringLiteral("随手拍"));
                 return stage.push(list) && Touch::waitFor([list] { return list->submitTable()->numberOfRowsInSection(0) > 0; }, 15000);
             }},
            {"opinion form with its keyboard bar",
             [](SideMenuStage &stage) {
                 auto *form = new WriteCommentViewController;
                 form->setDataObject(SurveyListEntity{});
                 return stage.push(form) && withKeyboardBar(form->contentTextView());
             }},
            {"article font sheet",
             [](SideMenuStage &stage) {
                 auto *article = new ViewController;
                 if (!stage.push(article))
                     return false;
                 ArticleFontSheet::show(article, [](int) {});
                 return Touch::waitFor([article] {
                     auto *sheet = qobject_cast<AlertController *>(article->presentedViewController());
                     return sheet && sheet->isOnScreen();
                 });
             }},
            {"housing-fund login",
             [](SideMenuStage &stage) {
                 auto *login = new GJJCXViewController(stage.url(QStringLiteral("/Interface/GJJCX/GJJCX.jsp")), QString(), QString(),
                                                       QStringLiteral("公积金查询"));
                 return stage.push(login);
             }},
            {"home menu with a long name", homeMenuWithALongName},
            {"street view address form", [](SideMenuStage &stage) { return stage.push(new StreetDemoViewController); }},
            {"photo browser caption",
             [](SideMenuStage &stage) {
                 auto *browser = new BasePhotoBrowserViewController;
                 browser->setDataList({PhotoEntity{.strTitle = QStringLiteral("湛湖地质调查队野外作业掠影"),
                                                   .strDetail = longCaption,
                                                   .strUrl = stage.url(QStringLiteral("/pictures/source/survey.jpg"))}});
                 stage.root->presentViewController(browser, false);
                 return Touch::waitFor([browser] {
                     auto *detail = qobject_cast<TextView *>(browser->view()->viewWithTag(BasePhotoBrowserViewController::detailTag));
                     return browser->isOnScreen() && detail && !detail->text().isEmpty();
                 });
             }},
        };
        PhoneSizes::addScreenRows(screens);
    }

    void screensSpanTheWindowAndShowTheirTextsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(Opener, open);
        SideMenuStage stage(size);
        QVERIFY(stage.ready());
        QVERIFY(open(stage));
        QVERIFY(Touch::waitUntilStill(stage.window.get()));
        VERIFY_NOTHING_FOUND(LayoutCheck::findings(stage.window.get(), QString::fromLatin1(QTest::currentDataTag())));
    }
};

PORTAL_TEST(WholeScreensLayoutTest)
#include "WholeScreensLayoutTest.moc"
