#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/Settings.h"
#include "reading/ArticlePage.h"
#include "util/Clock.h"

#include <QFile>
#include <QTest>

#include <thread>
#include <vector>

// The composed article page: every information type, font size and form against its golden
// page, the readings of type and source, the page script and the footer's settings.
class ArticlePageTest : public HarnessTest
{
    Q_OBJECT

    // A fixed "now" three hours after the record's time, so the time text is "3小时前".
    static constexpr double now = 1718700000.0;
    static constexpr const char *recordTime = "1718689075000";
    static constexpr const char *recordSource = "青岚日报";

    // An invalid infoType leaves the type absent.
    static TitleEntity record(const QVariant &infoType)
    {
        TitleEntity item;
        item.strInfoId = QStringLiteral("30417");
        item.strInfoTitle = QStringLiteral("青岚市启动不动产统一登记试点工作");
        item.strSource = QString::fromUtf8(recordSource);
        item.strInfoTime = QString::fromLatin1(recordTime);
        if (infoType.isValid())
            item.infoType = infoType.toString();
        return item;
    }

    static QString golden(const QString &name)
    {
        return QString::fromUtf8(TestHarness::dataFile(QStringLiteral("reading/article-pages/") + name));
    }

    static QString goldenPage(int type, int n, ArticlePage::Form form)
    {
        const QString name = form == ArticlePage::Form::Full ? QStringLiteral("full") : QStringLiteral("short");
        return golden(QStringLiteral("type%1-size%2-%3.html").arg(type).arg(n).arg(name));
    }

    static ArticlePage::Form formOf(bool full)
    {
        return full ? ArticlePage::Form::Full : ArticlePage::Form::Short;
    }

    // The footer values the golden pages carry.
    static void useGoldenSite()
    {
        platform::Settings &settings = platform::Settings::instance();
        settings.setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://app.veltrasi.example:8080"));
        settings.setCommandLineValue(QStringLiteral("site-record-number"), QStringLiteral("示例ICP备20140618号-3"));
        settings.setCommandLineValue(QStringLiteral("portal-mobile-site-url"), QStringLiteral("http://www.veltrasi.example/m/"));
        settings.setCommandLineValue(QStringLiteral("portal-desktop-site-url"), QStringLiteral("http://www.veltrasi.example/"));
    }

private slots:
    void init()
    {
        HarnessTest::init();
        Clock::setSource([] { return now; });
    }

    void cleanup()
    {
        Clock::resetSource();
        HarnessTest::cleanup();
    }

    void composesGoldenPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("full");
        for (int type : {1, 2, 3, 0}) {
            for (int n : {1, 2, 3}) {
                QTest::addRow("type %d, size %d, full", type, n) << type << n << true;
                QTest::addRow("type %d, size %d, short", type, n) << type << n << false;
            }
        }
    }

    void composesGoldenPage()
    {
        QFETCH(int, type);
        QFETCH(int, n);
        QFETCH(bool, full);
        useGoldenSite();
        const QByteArray expected = goldenPage(type, n, formOf(full)).toUtf8();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ArticlePage::compose(record(type), n, formOf(full), golden(QStringLiteral("body.html"))).toUtf8(), expected);
    }

    // The favourites' article screen and the paged reader compose the same pieces in their own
    // look: the red type-1 bar, the type-3 banner left-aligned (the reader's at a fixed height),
    // types 2 and 0 as the article screen's; short pages and pages without body, never a footer.
    void composesGoldenVariant_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("withBody");
        for (const char *look : {"collection", "reader"}) {
            for (int type : {1, 2, 3, 0}) {
                QTest::addRow("%s, type %d, with body", look, type) << QString::fromLatin1(look) << type << 2 << true;
                QTest::addRow("%s, type %d, without body", look, type) << QString::fromLatin1(look) << type << 2 << false;
            }
        }
        for (int type : {1, 3}) {
            QTest::addRow("reader, type %d, size 3, with body", type) << QStringLiteral("reader") << type << 3 << true;
            QTest::addRow("reader, type %d, size 3, without body", type) << QStringLiteral("reader") << type << 3 << false;
        }
    }

    void composesGoldenVariant()
    {
        QFETCH(QString, look);
        QFETCH(int, type);
        QFETCH(int, n);
        QFETCH(bool, withBody);
        useGoldenSite();
        const QByteArray expected =
            golden(QStringLiteral("%1-type%2-size%3-%4.html").arg(look).arg(type).arg(n).arg(withBody ? "short" : "bare")).toUtf8();
        QVERIFY(!expected.isEmpty());
        const ArticlePage::Look pageLook = look == QLatin1String("reader") ? ArticlePage::readerLook() : ArticlePage::collectionLook();
        const ArticlePage::Form form = withBody ? ArticlePage::Form::Short : ArticlePage::Form::WithoutBody;
        QCOMPARE(ArticlePage::compose(record(type), n, form, golden(QStringLiteral("body.html")), pageLook).toUtf8(), expected);
    }

    // The type is read as a number the device's way; whatever is not 1, 2 or 3 gets the
    // uncentred banner of type 0.
    void typeIsReadAsNumber_data()
    {
        QTest::addColumn<QVariant>("infoType");
        QTest::addColumn<int>("pageType");
        QTest::newRow("unknown 7") << QVariant(QStringLiteral("7")) << 0;
        QTest::newRow("absent") << QVariant() << 0;
        QTest::newRow("empty") << QVariant(QString()) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("banner")) << 0;
        QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << 0;
        QTest::newRow("leading blank") << QVariant(QStringLiteral(" 3")) << 3;
        QTest::newRow("leading zero") << QVariant(QStringLiteral("02")) << 2;
        QTest::newRow("trailing text") << QVariant(QStringLiteral("1.0")) << 1;
    }

    void typeIsReadAsNumber()
    {
        QFETCH(QVariant, infoType);
        QFETCH(int, pageType);
        useGoldenSite();
        QCOMPARE(ArticlePage::compose(record(infoType), 2, ArticlePage::Form::Full, golden(QStringLiteral("body.html"))),
                 goldenPage(pageType, 2, ArticlePage::Form::Full));
    }

    // Without a source the header keeps its source element, empty, and the spacing before it.
    void missingSourceLeavesEmptySpan_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QString>("emptySource");
        const QString graySpan = QStringLiteral("<span>&nbsp;&nbsp;&nbsp;&nbsp;</span><span style='font-size:12px;color:gray;'></span>");
        const QString whiteSpan = QStringLiteral("<span>&nbsp;&nbsp;&nbsp;&nbsp;</span><span style='font-size:12px;color:white;'></span>");
        const QString redBar = QStringLiteral("color='#fffff'></font></td>");
        for (const auto &[name, value] : {std::pair{"absent", QVariant()}, std::pair{"empty", QVariant(QStringLiteral(""))}}) {
            QTest::addRow("type 1, %s", name) << 1 << value << graySpan;
            QTest::addRow("type 2, %s", name) << 2 << value << redBar;
            QTest::addRow("type 3, %s", name) << 3 << value << whiteSpan;
            QTest::addRow("type 0, %s", name) << 0 << value << whiteSpan;
        }
    }

    void missingSourceLeavesEmptySpan()
    {
        QFETCH(int, type);
        QFETCH(QVariant, source);
        QFETCH(QString, emptySource);
        useGoldenSite();
        TitleEntity item = record(type);
        item.strSource = source.isValid() ? std::optional(source.toString()) : std::nullopt;
        const QString page = ArticlePage::compose(item, 2, ArticlePage::Form::Full, golden(QStringLiteral("body.html")));
        QVERIFY(page.contains(emptySource));
        QCOMPARE(page, goldenPage(type, 2, ArticlePage::Form::Full).remove(QString::fromUtf8(recordSource)));
    }

    void scriptIsExact()
    {
        const QByteArray expected = golden(QStringLiteral("page-script.html")).toUtf8();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ArticlePage::javaScript().toUtf8(), expected);
    }

    // The footer names the deployment's sites: from the settings, else from the portal's address.
    void footerComesFromSettings_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("defaults") << "defaults";
        QTest::newRow("command line") << "command line";
        QTest::newRow("settings file") << "settings file";
    }

    void footerComesFromSettings()
    {
        QFETCH(QString, from);
        const QString portal = m_harness->portalUrl();
        QString number = QStringLiteral("示例ICP备00000000号");
        QString mobile = portal + QStringLiteral("/m/");
        QString desktop = portal + QStringLiteral("/");
        if (from != QLatin1String("defaults")) {
            number = QStringLiteral("示例ICP备31415926号-1");
            mobile = QStringLiteral("https://m.site.example/wap/");
            desktop = QStringLiteral("https://www.site.example/index.html");
            const QList<std::pair<QString, QString>> values = {
                {QStringLiteral("site-record-number"), number},
                {QStringLiteral("portal-mobile-site-url"), mobile},
                {QStringLiteral("portal-desktop-site-url"), desktop},
            };
            platform::Settings &settings = platform::Settings::instance();
            if (from == QLatin1String("command line")) {
                for (const auto &[key, value] : values)
                    settings.setCommandLineValue(key, value);
            } else {
                const QString path = m_harness->homePath() + QStringLiteral("/settings.ini");
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                for (const auto &[key, value] : values)
                    file.write((key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8());
                file.close();
                settings.loadFile(path);
            }
        }

        const QString page = ArticlePage::compose(record(1), 2, ArticlePage::Form::Full, QStringLiteral("<p>正文</p>"));
        QVERIFY(page.contains(QStringLiteral("备案序号：") + number + QStringLiteral("<br /><a href='") + mobile + QStringLiteral("' style=")));
        QVERIFY(page.contains(QStringLiteral("手机版 | </a><a href='") + desktop + QStringLiteral("' style=")));
        QVERIFY(page.contains(QStringLiteral("href='") + portal + QStringLiteral("'>APP客户端</a>")));
        QVERIFY(!ArticlePage::compose(record(1), 2, ArticlePage::Form::Short, QString()).contains(number));
    }

    // The article screens compose on worker threads; several at once give the golden pages.
    void composesOnWorkerThreads()
    {
        useGoldenSite();
        const QString body = golden(QStringLiteral("body.html"));
        const QList<int> types = {1, 2, 3, 0};
        std::vector<QString> pages(types.size() * 3);
        std::vector<std::thread> workers;
        for (qsizetype t = 0; t < types.size(); ++t) {
            workers.emplace_back([&, t] {
                for (int n = 1; n <= 3; ++n)
                    pages[t * 3 + n - 1] = ArticlePage::compose(record(types[t]), n, ArticlePage::Form::Full, body);
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        for (qsizetype t = 0; t < types.size(); ++t) {
            for (int n = 1; n <= 3; ++n)
                QCOMPARE(pages[t * 3 + n - 1], goldenPage(types[t], n, ArticlePage::Form::Full));
        }
    }
};

PORTAL_TEST(ArticlePageTest)
#include "ArticlePageTest.moc"
