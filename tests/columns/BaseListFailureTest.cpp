#include "ColumnFixtures.h"
#include "ListScreenTest.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "util/BaseDAO.h"
#include "util/ServerAddresses.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include "RouteBehaviour.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// What the test needs of either base list, whichever of them it is.
struct OpenList
{
    QPointer<ViewController> screen;
    ScrollView *scrollView = nullptr;
    RefreshControl *refreshControl = nullptr;
    LoadMoreControl *loadMoreControl = nullptr;
    QString path;
    // The ids of the rows shown, in order.
    std::function<QStringList()> shown;
};

} // namespace

// The article list and the card list over a request that brings nothing: whatever the portal
// does, both controls end, the rows stay, and only a request that got no answer at all says
// "请求超时", once.
class BaseListFailureTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The card list went onto the window's navigation, which takes it along.
        if (qobject_cast<BaseInfoTableViewController *>(m_list.screen))
            delete m_list.screen;
        ListScreenTest::cleanup();
    }

    void aRequestThatBringsNothingEndsTheControls_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("message");

        for (const char *list : {"articles", "cards"}) {
            for (const char *load : {"refresh", "more"}) {
                const QString name = QStringLiteral("%1, %2, ").arg(QLatin1String(list), QLatin1String(load));
                QTest::newRow(qPrintable(name + "errorCode reply")) << list << load << "errorCode" << false;
                QTest::newRow(qPrintable(name + "broken JSON")) << list << load << "brokenJson" << false;
                QTest::newRow(qPrintable(name + "dropped")) << list << load << "drop" << true;
                // A server's error page is a failure even when its body holds rows.
                QTest::newRow(qPrintable(name + "server error")) << list << load << "http500" << true;
            }
        }
        QTest::newRow("cards, more, past the time-out") << "cards" << "more" << "late" << true;
    }

    void aRequestThatBringsNothingEndsTheControls()
    {
        QFETCH(QString, list);
        QFETCH(QString, load);
        QFETCH(QString, behaviour);
        QFETCH(bool, message);
        m_list = list == QLatin1String("articles") ? openArticles() : openCards();
        // The first load opens no refresh control: its rows say when it has ended.
        QTRY_VERIFY(!posted().isEmpty() && !m_list.refreshControl->isRefreshing() && !m_list.shown().isEmpty());
        const QStringList before = m_list.shown();

        // What the portal would bring now, were it not misbehaving.
        m_stage->items = [](const PostedRequest &) { return QVariantList{ListScreenStage::item("901", 1, QStringLiteral("错误页里的新闻"))}; };
        m_stage->harness.portal().setBehaviour(m_list.path, RouteBehaviour::fromName(behaviour, 8000));
        if (behaviour == QLatin1String("http500"))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=\\S+ answered with status 500$")));
        const qsizetype asked = posted().size();
        if (load == QLatin1String("refresh"))
            Scrolling::pullDown(m_list.scrollView);
        else
            Scrolling::dragUpPastTheEnd(m_list.scrollView);
        QTRY_VERIFY_WITH_TIMEOUT(posted().size() > asked && !m_list.refreshControl->isRefreshing()
                                     && !m_list.loadMoreControl->isLoading(),
                                 12000);

        const QList<ProgressHud *> huds = ProgressHud::allHudsForView(m_list.screen->view());
        QCOMPARE(huds.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(huds.first()->labelText(), QStringLiteral("请求超时"));
            QCOMPARE(huds.first()->mode(), ProgressHud::Mode::Text);
            QVERIFY(Touch::waitFor([&] { return ProgressHud::allHudsForView(m_list.screen->view()).isEmpty(); }, 4000));
        }
        QCOMPARE(m_list.shown(), before);
        QVERIFY(BaseDAO().executeQuery(QStringLiteral("SELECT infoid FROM TITLE WHERE infoid = '901'")).isEmpty());
    }

private:
    QList<PostedRequest> posted() { return m_stage->harness.portal().posted(m_list.path); }

    // Twenty cached rows of column "11", which the stage's portal answers with nothing new.
    OpenList openArticles()
    {
        ListScreenStage::cache(QStringLiteral("11"), 20);
        auto *articles = new BaseInfoTableViewController(m_stage->makers, QRectF(0, 64, 320, 504), QStringLiteral("11"), QStringLiteral("1"),
                                                         QStringLiteral("20"), true, 2,
                                                         ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                         ServerAddresses::portalInterface(QStringLiteral("infolist.do")), QString(),
                                                         BaseInfoTableViewControllerDelegate(), nullptr);
        m_stage->view->addSubview(articles->view());
        return {articles, articles->tableView(), articles->refreshControl(), articles->loadMoreControl(), ColumnFixtures::infoListPath, [articles] {
                    return ListScreenStage::texts(articles->tableDataList(), &TitleEntity::strInfoId);
                }};
    }

    // The sample portal's card list "23", two cards a page.
    OpenList openCards()
    {
        auto *cards = new BaseCardListViewController(m_stage->makers);
        cards->setArticalUrl(ServerAddresses::portalInterface(QStringLiteral("infocontent.do")));
        cards->setIsNavgation(true);
        cards->setResourceId(QStringLiteral("23"));
        cards->setTitleName(QStringLiteral("专题专栏"));
        cards->setPageSize(QStringLiteral("2"));
        m_stage->push(cards);
        cards->view();
        return {cards, cards->picCollectionView(), cards->refreshControl(), cards->loadMoreControl(), ColumnFixtures::cardInfoListPath, [cards] {
                    return ListScreenStage::texts(cards->dataSource(), [](const BaseCardListViewController::Section &section) {
                        return section.baseCardEntity.tagid;
                    });
                }};
    }

    OpenList m_list;
};

PORTAL_TEST(BaseListFailureTest)
#include "BaseListFailureTest.moc"
