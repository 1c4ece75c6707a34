#include "OwnHeaderRule.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Every source compiles its own header before anything else, so that the header check compiles
// only the headers that have no source; a planted tree shows the check reports what breaks it.
class OwnHeaderRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void theSourcesIncludeTheirOwnHeaderFirst()
    {
        QVERIFY(QFileInfo::exists(SourceTree::clientSources() + QStringLiteral("/shell/AppDelegate.cpp")));
        const QStringList breaches = SourceTree::texts(OwnHeaderRule::breaches(SourceTree::clientSources()));
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
    }

    void thePlantedTreeReportsEveryBreachAndNothingElse()
    {
        const QString expected = QString::fromUtf8(TestHarness::dataFile(QStringLiteral("own-header/expected-breaches.txt")));
        QCOMPARE(SourceTree::texts(OwnHeaderRule::breaches(TestHarness::dataPath(QStringLiteral("own-header")))),
                 expected.trimmed().split(QLatin1Char('\n')));
    }

    // Between them the sources and the header check compile every header alone: the check takes
    // exactly the headers that have no source.
    void theHeaderCheckTakesTheHeadersWithNoSource()
    {
        const QDir sources(SourceTree::clientSources());
        QStringList alone;
        for (const QString &header : SourceTree::files(sources.path(), QString(), {QStringLiteral("*.h")})) {
            if (!QFileInfo::exists(sources.filePath(header.chopped(2) + QStringLiteral(".cpp"))))
                alone.append(header);
        }
        QVERIFY(alone.contains(QStringLiteral("platform/ui/IndexPath.h")));
        QFile checked(QStringLiteral(PORTAL_BUILD_DIR "/header-check/headers.txt"));
        QVERIFY(checked.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(QString::fromUtf8(checked.readAll()).trimmed().split(QLatin1Char('\n')), alone);
    }
};

PORTAL_TEST(OwnHeaderRuleTest)
#include "OwnHeaderRuleTest.moc"
