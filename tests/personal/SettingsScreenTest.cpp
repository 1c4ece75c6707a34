/*
 * Checks the settings screen, its row cells, the about page behind the version row and the
 * clearing of the offline copies. The screen cases push a controller on a PersonalStage, reach a
 * row by its name through rowCell, tap it and compare labels, alerts and the folder on disk.
 * BaseInfoPageLocalStorage is the state shared with the screen: a case writes copies or a font
 * size before the push and reads the same store afterwards. Some cases need no stage and use a
 * static function or a single cell directly.
 */
#include "DatabaseTest.h"
#include "PersonalStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/ClientVersionController.h"
#include "personal/MoreTableViewCell.h"
#include "personal/SettingViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "widgets/TopView.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The row number is the name's place in dataArray, where the headings "0" and "1" count as rows
// too, so "字体大小" is row 4. A name that is not in the list gives row -1, so pass listed names only.
MoreTableViewCell *rowCell(SettingViewController *screen, const QString &name)
{
    const int row = int(screen->dataArray().indexOf(name));
    return qobject_cast<MoreTableViewCell *>(screen->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
}

// Offline copies of the size in bytes.
void saveCopies(int bytes)
{
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
    // case runs on.
    QVERIFY(BaseInfoPageLocalStorage().saveInfoText(QString(bytes, QLatin1Char('a')), QStringLiteral("301")));
}

// Looks the cell up again at each call, so a QTRY_COMPARE on it also follows a table that swaps
// its cells on reloading.
QString cacheText(SettingViewController *screen)
{
    return rowCell(screen, QStringLiteral("清空缓存"))->cacheLB()->text();
}

} // namespace

// The settings, the about page and the clearing of the offline copies.
class SettingsScreenTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void theCacheSizeShowsInKilobytes_data()
    {
        // The values below carry an "f" because Qt Test insists on the column's exact type and
        // stops the run at a double in a float column.
        QTest::addColumn<float>("kilobytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0f << "";
        // A size above zero always gets a text, even where one decimal leaves only zeros: 0.04
        // becomes "0.0KB", while 0 itself gives no text.
        QTest::newRow("a little") << 0.04f << "0.0KB";
        QTest::newRow("rounded") << 12.36f << "12.4KB";
        // 20480 KB would be 20 MB, but the unit stays the same.
        QTest::newRow("never a larger unit") << 20480.0f << "20480.0KB";
    }

    void theCacheSizeShowsInKilobytes()
    {
        QFETCH(float, kilobytes);
        QFETCH(QString, text);
        QCOMPARE(SettingViewController::cacheSizeText(kilobytes), text);
    }

    void theRowsStandUnderTheirTitles()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("设置"));
        // "0" and "1" are the heading rows. They do not show these digits but the titles "系统信息"
        // and "阅读设置", which are looked for below.
        QCOMPARE(screen->dataArray(), (QStringList{"0", "版本", "清空缓存", "1", "字体大小"}));
        const QStringList texts = ViewQuery::visibleTexts(screen->tableView());
        for (const char *text : {"系统信息", "版本", "清空缓存", "阅读设置", "字体大小"})
            QVERIFY2(texts.contains(text), qPrintable(texts.join(',')));
        platform::TableView *table = screen->tableView();
        // Rows 0 and 3 are the two headings; their heights differ, the second being taller.
        QCOMPARE(screen->heightForRowAtIndexPath(table, platform::IndexPath::forRow(0, 0)), 48.5);
        QCOMPARE(screen->heightForRowAtIndexPath(table, platform::IndexPath::forRow(3, 0)), 54.0);
        QCOMPARE(rowCell(screen, "版本")->cellType(), int(MoreTableViewCell::Arrow));
        QCOMPARE(rowCell(screen, "字体大小")->cellType(), int(MoreTableViewCell::FontSize));
        QVERIFY(rowCell(screen, "字体大小")->segmentedControl()->isVisible());
        // The cell for the version row has a cache label as well, but it has to stay hidden there
        // and show in the clearing row.
        QVERIFY(!rowCell(screen, "版本")->cacheLB()->isVisible());
        QVERIFY(rowCell(screen, "清空缓存")->cacheLB()->isVisible());
    }

    // The segments start at the stored font size and store the chosen one at once.
    void theFontSizeSegmentsFollowTheStore_data()
    {
        // An invalid QVariant means that nothing is stored. Stored sizes count from 1 and segments
        // from 0, so a stored 3 selects segment 2.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("selected");
        // With nothing stored the middle segment is chosen, the same as for a stored 2.
        QTest::newRow("fresh installation: 中") << QVariant() << 1;
        QTest::newRow("small") << QVariant(1) << 0;
        QTest::newRow("large") << QVariant(3) << 2;
    }

    void theFontSizeSegmentsFollowTheStore()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, selected);
        // Has to be saved before the screen is made, since the segments take their first selection
        // from the store.
        if (stored.isValid())
            QVERIFY(BaseInfoPageLocalStorage().saveFontSize({{"fontSize", stored}}));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        platform::SegmentedControl *segments = rowCell(screen, "字体大小")->segmentedControl();
        QCOMPARE(segments->selectedSegmentIndex(), selected);
        // Segment 2 stands for size 3. In the "large" row it is already selected, and the tap must
        // leave the stored 3 as it is.
        Touch::tap(segments, segments->segmentFrame(2).center().toPoint());
        QCOMPARE(BaseInfoPageLocalStorage().getFontSize().toInt(), 3);
        QCOMPARE(BaseInfoPageLocalStorage::fontDelta(), 3);
    }

    void nothingToClearSaysSo()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        // Makes sure before the tap that the row shows no size, which is how an empty store looks.
        QTRY_COMPARE(cacheText(screen), QString());
        Touch::tap(rowCell(screen, "清空缓存"));
        QTRY_VERIFY(stage.alert());
        QCOMPARE(stage.alert()->title(), QStringLiteral("提示"));
        QCOMPARE(stage.alert()->message(), QStringLiteral("已经清空啦"));
        QCOMPARE(stage.alert()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        // With nothing to delete, no progress display may be left on the screen beside the alert.
        QVERIFY(platform::ProgressHud::allHudsForView(screen->view()).isEmpty());
    }

    // The size shows on appearing; the rows show what is left once the clearing has ended.
    void clearingShowsTheSizeLeftOnceDone()
    {
        saveCopies(2048);
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        // The expected text is taken from the folder itself, since the file on disk may differ in
        // size from the 2048 characters handed over.
        const QString before = SettingViewController::cacheSizeText(BaseInfoPageLocalStorage::sizeOfFolder());
        // Guards the comparison below: had nothing been saved, the later "0.0KB" would prove
        // nothing about the clearing.
        QVERIFY(before.endsWith(QStringLiteral("KB")) && before != QStringLiteral("0.0KB"));
        QTRY_COMPARE(cacheText(screen), before);

        Touch::tap(rowCell(screen, "清空缓存"));
        // Straight after the clearing the row says "0.0KB"; the blank that cacheSizeText gives for
        // zero returns only when the screen appears again, as checked at the end.
        QTRY_COMPARE(cacheText(screen), QStringLiteral("0.0KB"));
        QCOMPARE(BaseInfoPageLocalStorage::sizeOfFolder(), 0.0f);
        // The folder itself has to go, not just the files in it.
        QVERIFY(!QDir(BaseInfoPageLocalStorage().rootPath() + QStringLiteral("/Info")).exists());
        // A failure reported by mistake would not show in the sizes, so the absence of its message
        // is checked separately.
        QVERIFY(!ShownMessages::texts(screen->view()).contains(QStringLiteral("清空缓存失败")));

        // Coming into view again, the empty store shows nothing.
        auto *cover = new platform::ViewController;
        QVERIFY(stage.push(cover));
        stage.root->popViewController(false);
        QTRY_COMPARE(cacheText(screen), QString());
    }

    void aFailedClearingSaysSo()
    {
        // "Info" is a link to a folder elsewhere: its copies go, the link itself is no folder to
        // remove, so the deletion reports a failure.
        const QString root = BaseInfoPageLocalStorage().rootPath();
        const QString elsewhere = m_harness->homePath() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/info301")));
        QFile copy(elsewhere + QStringLiteral("/info301/301.html"));
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(QByteArray(4096, 'a')) == 4096);
        // Closed before the size is read, so that all 4096 bytes are on disk and not still in the
        // buffer.
        copy.close();
        // QFile::link does not replace an existing entry, so this check also shows that there is
        // no "Info" folder yet.
        QVERIFY(QFile::link(elsewhere, root + QStringLiteral("/Info")));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        // The size is found through the link, so the row is not blank and the tap starts a real
        // clearing.
        QTRY_VERIFY(cacheText(screen).endsWith(QStringLiteral("KB")));
        Touch::tap(rowCell(screen, "清空缓存"));
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("清空缓存失败"), ShownMessages::Phase::Laid, 8000));
        // The format is written out because cacheSizeText gives no text for zero, whereas the row
        // says "0.0KB" when nothing is left.
        QCOMPARE(cacheText(screen), QString::asprintf("%.1fKB", double(BaseInfoPageLocalStorage::sizeOfFolder())));
    }

    void aNotificationWithoutASizeShowsZero()
    {
        // A cell on its own, without a table or a stage, is enough: it listens for the
        // notification from its construction on.
        MoreTableViewCell cell(QStringLiteral("CustomCell"));
        platform::NotificationCenter::defaultCenter().postNotificationName(MoreTableViewCell::refreshCacheDetailTextNotification);
        QCOMPARE(cell.cacheLB()->text(), QStringLiteral("0.0KB"));
        // The size travels as text in the notification, and the cell adds the unit.
        platform::NotificationCenter::defaultCenter().postNotificationName(MoreTableViewCell::refreshCacheDetailTextNotification,
                                                                          QVariant(QStringLiteral("3.5")));
        QCOMPARE(cell.cacheLB()->text(), QStringLiteral("3.5KB"));
    }

    // The dormant brightness slider sets the screen and keeps the value.
    void theBrightnessSliderSetsTheScreen()
    {
        MoreTableViewCell cell(QStringLiteral("CustomCell"));
        // 0.25 has an exact binary form, so it passes from float to double and back unchanged and
        // can be compared directly.
        cell.sliderAction(0.25f);
        QCOMPARE(platform::Device::currentDevice().brightness(), 0.25);
        QCOMPARE(platform::UserDefaults::standardUserDefaults().floatForKey(MoreTableViewCell::brightnessKey), 0.25f);
    }

    // The guide row, which the list does not hold: five pages over the window, gone once swiped
    // at the last.
    void theDormantGuideLeavesAtItsLastPage()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        // No row can be tapped for this, so the action is called with the row's name.
        screen->settingaction(QStringLiteral("新手引导"));
        QVERIFY(screen->guide());
        // Five pages of 320 side by side make 1600, at the window's full height of 568.
        QCOMPARE(screen->guide()->contentSize(), QSizeF(5 * 320, 568));
        QVERIFY(ViewQuery::allOf<platform::ImageView>(screen->guide(), false).size() >= 5);
        // Called with null, so the guide's scroll position decides. On the first page the swipe
        // must leave the guide in place.
        screen->startSwipeRight(nullptr);
        QVERIFY(screen->guide());
        // The fifth page starts at 4 * 320 = 1280.
        screen->guide()->setContentOffset(QPointF(4 * 320, 0));
        screen->startSwipeRight(nullptr);
        QTRY_VERIFY(!screen->guide());
    }

    void backPopsWithoutADelegateAndAsksOne()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        int asked = 0;
        auto *answered = new SettingViewController;
        answered->setDelegate({[&asked] { ++asked; }});
        QVERIFY(stage.push(answered));
        Touch::tap(answered->navigationBar()->leftButton());
        // With a delegate set, the back button only tells it; the screen stays on top until the
        // delegate acts.
        QCOMPARE(asked, 1);
        QCOMPARE(stage.top(), answered);
        // Pushed over the first screen, so a pop without a delegate has to bring that one back.
        auto *plain = new SettingViewController;
        QVERIFY(stage.push(plain));
        Touch::tap(plain->navigationBar()->leftButton());
        QTRY_COMPARE(stage.top(), answered);
    }

    void theVersionRowOpensTheAboutPage()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new SettingViewController;
        QVERIFY(stage.push(screen));
        Touch::tap(rowCell(screen, "版本"));
        QTRY_VERIFY(qobject_cast<ClientVersionController *>(stage.top()));
        auto *about = qobject_cast<ClientVersionController *>(stage.top());
        // The text comes from the portal after the push, so the page is empty at first.
        QTRY_VERIFY(!about->html().isEmpty());
        QVERIFY(about->html().contains(QStringLiteral("山河资源客户端是山河资源部门户网站的移动客户端")));
        const PostedRequest posted = m_harness->portal().posted(QStringLiteral("/app/interfaces/infocontent.do")).value(0);
        QCOMPARE(posted.field("titleid"), QStringLiteral("2458"));
        QVERIFY(ViewQuery::byText(about->view(), ClientVersionController::versionText()));
        QVERIFY(ViewQuery::byText(about->view(), QStringLiteral("山河资源部门户网站客户端")));
    }

    void theAboutPageIsComposedAroundTheText()
    {
        // "%1", "&amp;" and a bare percent sign are what a placeholder replacement or a second
        // escaping would change; the page in the data file fixes how they have to come out.
        const QString fragment = QStringLiteral("山河资源客户端是山河资源部门户网站的移动客户端。%1 &amp; 50%");
        QCOMPARE(ClientVersionController::createHtml(fragment),
                 QString::fromUtf8(TestHarness::dataFile(QStringLiteral("personal/about-page.html"))));
    }

    void theVersionIsTheBundlesVersion()
    {
        const QString version = platform::Bundle::infoDictionary().value(QStringLiteral("CFBundleVersion")).toString();
        // Without this check a missing bundle key would leave both sides of the comparison below
        // with the bare prefix, and they would agree.
        QVERIFY(!version.isEmpty());
        QCOMPARE(ClientVersionController::versionText(), QStringLiteral("版本信息：V") + version);
    }

    void aFailedAboutTextLeavesThePageEmpty_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("dropped") << "drop";
        QTest::newRow("broken JSON") << "brokenJson";
    }

    void aFailedAboutTextLeavesThePageEmpty()
    {
        QFETCH(QString, behaviour);
        m_harness->portal().setBehaviour(QStringLiteral("/app/interfaces/infocontent.do"), RouteBehaviour::fromName(behaviour));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *about = new ClientVersionController;
        QVERIFY(stage.push(about));
        QVERIFY(ShownMessages::waitFor(about->view(), QStringLiteral("网络异常"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(about->html(), QString());
        // The version does not come from the portal, so it has to show even when the text could
        // not be loaded.
        QVERIFY(ViewQuery::byText(about->view(), ClientVersionController::versionText()));
    }
};

PORTAL_TEST(SettingsScreenTest)
#include "SettingsScreenTest.moc"
