/*
 * Checks FolderRule from three sides: its table of allowed pairs, the client's real sources, and a
 * planted tree with known breaches. The scan of the real sources must report nothing, which a scan
 * that had stopped working would also do, so the same calls run over the planted tree and must
 * return exact findings. Findings pass through SourceTree::texts before they are compared, so a
 * failure prints the file, the line and the offending text. The search for portal values depends
 * on the settings, which are therefore reset around each test.
 */
#include "FolderRule.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include "shell/AppIdentity.h"
#include "shell/ServiceKeys.h"
#include "platform/core/Settings.h"

#include <QFileInfo>
#include <QTest>
#include <QUrl>

namespace {

// A small tree laid out as src, with breaches planted in it.
QString plantedRoot()
{
    return TestHarness::dataPath(QStringLiteral("folder-rule"));
}

// What only the portal's shell may hold: its registrations with the outside services, the
// sign-in callback page, the window's title and the bundle identifier (the values in force,
// read with no setting over them); and no platform class titles a window itself.
QStringList portalValues()
{
    // The list is searched for as plain text, so the numeric push id is turned into its decimal
    // digits. Of the redirect address only the path is kept, so a mention of the page is found
    // whatever host stands before it.
    QStringList values{ServiceKeys::shareAppKey(),
                       ServiceKeys::sinaWeiboAppKey(),
                       ServiceKeys::sinaWeiboAppSecret(),
                       ServiceKeys::tencentWeiboAppKey(),
                       ServiceKeys::tencentWeiboAppSecret(),
                       ServiceKeys::qzoneAppKey(),
                       ServiceKeys::qzoneAppSecret(),
                       ServiceKeys::qqAppId(),
                       ServiceKeys::weChatAppId(),
                       ServiceKeys::usageReportAppKey(),
                       QString::number(ServiceKeys::pushAccessId()),
                       ServiceKeys::pushAppKey(),
                       QUrl(ServiceKeys::sinaWeiboRedirectUri()).path(),
                       AppIdentity::windowTitle(),
                       AppIdentity::bundleIdentifier(),
                       QStringLiteral("setWindowTitle")};
    // An empty text is contained in every line, so one left in the list would make the search
    // report the whole platform folder.
    values.removeAll(QString());
    return values;
}

} // namespace

// The dependency rule between the source folders, checked over every include of src, and a
// planted tree that shows the check reports what breaks it.
class FolderRuleTest : public QObject
{
    Q_OBJECT

private slots:
    // Settings are reached through one shared instance, so a value left by an earlier test would
    // otherwise still be in force here; cleanup does the same for the tests that follow.
    void init() { platform::Settings::instance().reset(); }
    void cleanup() { platform::Settings::instance().reset(); }

    // Each row asks whether a file of the first folder may include a header of the second. The
    // pairs have a direction: util may include platform, but platform may not include util.
    void theTableFollowsTheSubsystems_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("platform, itself") << "platform" << "platform" << true;
        QTest::newRow("platform, util") << "platform" << "util" << false;
        QTest::newRow("platform, a feature") << "platform" << "columns" << false;
        QTest::newRow("util, platform") << "util" << "platform" << true;
        QTest::newRow("util, widgets") << "util" << "widgets" << false;
        QTest::newRow("widgets, util") << "widgets" << "util" << true;
        QTest::newRow("widgets, a feature") << "widgets" << "columns" << false;
        QTest::newRow("scaffold, widgets") << "scaffold" << "widgets" << true;
        QTest::newRow("scaffold, a feature") << "scaffold" << "columns" << false;
        QTest::newRow("columns, widgets") << "columns" << "widgets" << true;
        QTest::newRow("columns, scaffold") << "columns" << "scaffold" << true;
        QTest::newRow("columns, reading") << "columns" << "reading" << false;
        QTest::newRow("columns, shell") << "columns" << "shell" << false;
        QTest::newRow("reading, columns") << "reading" << "columns" << true;
        QTest::newRow("reading, personal") << "reading" << "personal" << false;
        QTest::newRow("personal, reading") << "personal" << "reading" << true;
        QTest::newRow("personal, a leaf") << "personal" << "letters" << false;
        // The features each leaf builds on.
        const QList<QPair<QString, QStringList>> leaves{
            {QStringLiteral("letters"), {QStringLiteral("columns")}},
            {QStringLiteral("reports"), {QStringLiteral("columns"), QStringLiteral("reading"), QStringLiteral("personal")}},
            {QStringLiteral("lookups"), {}},
            {QStringLiteral("weather"), {}}};
        // Each leaf yields nine rows: three features, scaffold, shell and the four leaves, itself
        // among them. For letters, columns, scaffold and letters come out true and the other six
        // false. A leaf added to the list is tested against all the others without more code.
        for (const auto &[leaf, features] : leaves) {
            for (const QString &feature : {QStringLiteral("columns"), QStringLiteral("reading"), QStringLiteral("personal")})
                QTest::addRow("%s, %s", qPrintable(leaf), qPrintable(feature)) << leaf << feature << features.contains(feature);
            QTest::addRow("%s, scaffold", qPrintable(leaf)) << leaf << "scaffold" << true;
            QTest::addRow("%s, shell", qPrintable(leaf)) << leaf << "shell" << false;
            for (const auto &other : leaves)
                QTest::addRow("%s, %s", qPrintable(leaf), qPrintable(other.first)) << leaf << other.first << (leaf == other.first);
        }
        QTest::newRow("shell, a leaf") << "shell" << "weather" << true;
        QTest::newRow("shell, app") << "shell" << "app" << false;
        QTest::newRow("app, shell") << "app" << "shell" << true;
        QTest::newRow("a feature, app") << "columns" << "app" << false;
        // A folder outside the table gets nothing, not even platform, which the features may use.
        QTest::newRow("an unknown folder") << "gadgets" << "platform" << false;
    }
    void theTableFollowsTheSubsystems()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(FolderRule::allows(from, to), allowed);
    }

    void theSourcesKeepTheRule()
    {
        // A wrong root would hold no files and so no breaches; finding a known source first keeps
        // the test from passing on an empty tree.
        QVERIFY(QFileInfo::exists(SourceTree::clientSources() + QStringLiteral("/shell/AppDelegate.cpp")));
        const QStringList breaches = SourceTree::texts(FolderRule::breaches(SourceTree::clientSources()));
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
        // A new folder under src fails here until the rule knows it.
        QCOMPARE(FolderRule::unknownFolders(SourceTree::clientSources()), QStringList());
    }

    void thePlantedTreeReportsEveryBreachAndNothingElse()
    {
        // The expected file holds one finding a line, in the form of SourceFinding::text and in
        // the order breaches reports them. Trimming drops the final newline, which would otherwise
        // split into an extra empty entry.
        const QString expected = QString::fromUtf8(TestHarness::dataFile(QStringLiteral("folder-rule/expected-breaches.txt")));
        QCOMPARE(SourceTree::texts(FolderRule::breaches(plantedRoot())), expected.trimmed().split(QLatin1Char('\n')));
        QCOMPARE(FolderRule::unknownFolders(plantedRoot()), QStringList{QStringLiteral("gadgets")});
    }

    void thePlatformHoldsNothingOfThePortal()
    {
        const QStringList values = portalValues();
        // Sixteen values are gathered and the empty ones dropped, so at least eleven must remain;
        // with hardly any left, the search below would find nothing and prove nothing.
        QVERIFY(values.size() > 10);
        const QStringList found = SourceTree::texts(FolderRule::mentions(SourceTree::clientSources(), QStringLiteral("platform"), values));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        // The same values are sought in the planted tree, which holds one portal value and one
        // call that titles a window, so both kinds are shown to be found.
        const QStringList planted = SourceTree::texts(FolderRule::mentions(plantedRoot(), QStringLiteral("platform"), values));
        QCOMPARE(planted, (QStringList{QStringLiteral("platform/core/Leaky.h:11: K7TQ3XP8ZN4D"),
                                       QStringLiteral("platform/ui/Window.cpp:7: setWindowTitle")}));
    }
};

PORTAL_TEST(FolderRuleTest)
#include "FolderRuleTest.moc"
