#include "SizedStage.h"
#include "TestRegistry.h"

#include "columns/ScreenMakers.h"
#include "reading/QWLMDSearchViewController.h"
#include "reading/SearchViewController.h"
#include "shell/ReadingScreens.h"

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QTest>

using namespace platform;

namespace {

// Every result of this keyword carries the same long title, one at each list style.
const QString everyStyle = QStringLiteral("土地卫片执法检查");

} // namespace

// Search results as a new user sees them on the two common phone sizes: every row style shows
// its title, pictures and time and source whole and apart.
class SearchLayoutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SizedStage> m_stage;

    void open(const QSize &size)
    {
        m_stage = std::make_unique<SizedStage>(size);
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }

    // The global search after the keyword's results came in.
    SearchViewController *searched(const QString &keyword)
    {
        auto *screen = new SearchViewController(m_makers);
        screen->setResourceid(QString());
        screen->setType(QStringLiteral("0"));
        if (!m_stage->push(screen))
            return nullptr;
        screen->localSearchBar()->setText(keyword);
        screen->searchBarSearchButtonClicked();
        if (!Touch::waitFor([screen] { return screen->page() == QStringLiteral("2"); }))
            return nullptr;
        return screen;
    }

    // Brings the row to the top of the results; its cell once it shows.
    static TableViewCell *showRow(TableView *table, int row)
    {
        const IndexPath path = IndexPath::forRow(row, 0);
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Top, false);
        TableViewCell *cell = nullptr;
        Touch::waitFor([&] {
            cell = table->cellForRowAtIndexPath(path);
            return cell && cell->isVisible();
        });
        return cell;
    }

    // A data row named by what it shows and the size it shows it at, given the size.
    static QTestData &sizedRow(const char *name, const QSize &size)
    {
        return QTest::newRow(qPrintable(QStringLiteral("%1 %2×%3").arg(QLatin1String(name)).arg(size.width()).arg(size.height()))) << size;
    }

    static inline const QList<QSize> sizes{QSize(320, 568), QSize(375, 667)};

private slots:
    void cleanup() { m_stage.reset(); }

    void everyRowStyleShowsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("listType");

        const QList<QPair<const char *, QString>> styles{{"title only", "1"},         {"title, time and source", "2"},
                                                         {"title and summary", "3"},  {"picture left", "4"},
                                                         {"picture right", "5"},      {"three pictures", "6"},
                                                         {"large picture", "7"}};
        for (const auto &[name, listType] : styles) {
            for (const QSize &size : sizes)
                sizedRow(name, size) << listType;
        }
    }

    void everyRowStyleShowsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QString, listType);
        open(size);
        SearchViewController *screen = searched(everyStyle);
        QVERIFY(screen);
        int row = -1;
        for (qsizetype n = 0; n < screen->dataSoure().size() && row < 0; ++n) {
            if (screen->dataSoure().at(n).listType == listType)
                row = int(n);
        }
        QVERIFY(row >= 0);
        TableViewCell *cell = showRow(screen->tableView(), row);
        QVERIFY(cell);
        m_stage->shoot(QStringLiteral("search-rows"), QStringLiteral("style-") + listType);
        VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell));
        VERIFY_NOTHING_FOUND(m_stage->findings(QStringLiteral("搜索")));
    }

    // Each screen as it first shows its results, every row on it checked.
    void resultScreensShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : sizes)
            sizedRow("results", size);
    }

    void resultScreensShowWhole()
    {
        QFETCH(QSize, size);
        open(size);
        SearchViewController *global = searched(QStringLiteral("山河"));
        QVERIFY(global);
        VERIFY_NOTHING_FOUND(m_stage->findings(QStringLiteral("搜索")));
        for (TableViewCell *cell : global->tableView()->visibleCells())
            VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell));

        auto *channel = new QWLMDSearchViewController(m_makers);
        channel->setKeyword(QStringLiteral("地质"));
        channel->setType(QStringLiteral("0"));
        channel->setResourceid(QStringLiteral("102"));
        QVERIFY(m_stage->push(channel));
        QTRY_COMPARE(channel->page(), QStringLiteral("2"));
        QTRY_VERIFY(!channel->tableView()->visibleCells().isEmpty());
        m_stage->shoot(QStringLiteral("search-rows"), QStringLiteral("channel-results"));
        VERIFY_NOTHING_FOUND(m_stage->findings(QStringLiteral("搜索结果")));
        for (TableViewCell *cell : channel->tableView()->visibleCells())
            VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell));
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(SearchLayoutTest)
#include "SearchLayoutTest.moc"
