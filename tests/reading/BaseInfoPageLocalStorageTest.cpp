#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"
#include "reading/BaseInfoPageLocalStorage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The offline article copies and the font size under Caches/RootStorage.
class BaseInfoPageLocalStorageTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void aFreshInstallation()
    {
        const QString root = platform::AppHome::cachesPath() + QStringLiteral("/RootStorage");
        QVERIFY(!QFileInfo::exists(root));
        QCOMPARE(BaseInfoPageLocalStorage::sizeOfFolder(), 0.0f);
        BaseInfoPageLocalStorage store;
        QCOMPARE(store.rootPath(), root);
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(store.getFontSize(), QVariant(2));
        QCOMPARE(BaseInfoPageLocalStorage::fontDelta(), 2);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/setPlist")));
    }

    void copiesAreStoredAsUtf8AndReplacedWhole()
    {
        BaseInfoPageLocalStorage store;
        const QString body = QStringLiteral("<p>山河资源部召开例行新闻发布会</p><img src=\"http://127.0.0.1/a.jpg\">");
        QVERIFY(store.saveInfoText(body + body, QStringLiteral("101001")));
        QVERIFY(store.saveInfoText(body, QStringLiteral("101001")));
        const QString file = store.rootPath() + QStringLiteral("/Info/info101001/101001.html");
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), body.toUtf8());
        QCOMPARE(store.infoText(QStringLiteral("101001")), std::optional<QString>(body));
        QCOMPARE(store.infoPath(QStringLiteral("101001")), std::optional<QString>(QFileInfo(file).absolutePath()));

        QVERIFY(store.deleteInfoText(QStringLiteral("101001")));
        QVERIFY(!store.infoText(QStringLiteral("101001")).has_value());
        QVERIFY(!store.deleteInfoText(QStringLiteral("101001")));
    }

    void aCopyNeverStoredReadsAsNone()
    {
        BaseInfoPageLocalStorage store;
        QVERIFY(!store.infoText(QStringLiteral("777")).has_value());
        // Reading goes through the item's folder, which is left behind empty.
        const QDir folder(store.rootPath() + QStringLiteral("/Info/info777"));
        QVERIFY(folder.exists());
        QVERIFY(folder.isEmpty());
    }

    void sizeCountsEveryFileAndFolderBelowInfo()
    {
        BaseInfoPageLocalStorage store;
        QVERIFY(store.saveInfoText(QString(1024, QLatin1Char('a')), QStringLiteral("1")));
        QVERIFY(store.saveInfoText(QString(2048, QLatin1Char('b')), QStringLiteral("2")));
        const QString info = store.rootPath() + QStringLiteral("/Info");
        const qint64 folders = QFileInfo(info + QStringLiteral("/info1")).size() + QFileInfo(info + QStringLiteral("/info2")).size();
        QCOMPARE(BaseInfoPageLocalStorage::sizeOfFolder(), float(3 + double(folders) / 1024));
    }

    void removingAllCopies_data()
    {
        QTest::addColumn<bool>("withCopies");
        QTest::newRow("no Info folder yet") << false;
        QTest::newRow("two copies") << true;
    }

    void removingAllCopies()
    {
        QFETCH(bool, withCopies);
        BaseInfoPageLocalStorage store;
        const QString info = store.rootPath() + QStringLiteral("/Info");
        if (withCopies) {
            QVERIFY(store.saveInfoText(QStringLiteral("一"), QStringLiteral("1")));
            QVERIFY(store.saveInfoText(QStringLiteral("二"), QStringLiteral("2")));
        }
        QCOMPARE(QFileInfo::exists(info), withCopies);
        QVERIFY(store.removeAllFiles());
        QVERIFY(!QFileInfo::exists(info));
        QCOMPARE(BaseInfoPageLocalStorage::sizeOfFolder(), 0.0f);
        QVERIFY(!store.infoText(QStringLiteral("1")).has_value());
        // The next copy makes the folders again.
        QVERIFY(store.saveInfoText(QStringLiteral("三"), QStringLiteral("3")));
        QCOMPARE(store.infoText(QStringLiteral("3")), std::optional<QString>(QStringLiteral("三")));
    }

    void theFontSize_data()
    {
        QTest::addColumn<QVariantMap>("dictionary");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("delta");
        QTest::newRow("large") << QVariantMap{{QStringLiteral("fontSize"), 3}} << QVariant(3) << 3;
        QTest::newRow("small") << QVariantMap{{QStringLiteral("fontSize"), 1}} << QVariant(1) << 1;
        // A value that is not a number is answered as it is; its readers take its integer value.
        QTest::newRow("text") << QVariantMap{{QStringLiteral("fontSize"), QStringLiteral("3大")}} << QVariant(QStringLiteral("3大")) << 3;
        QTest::newRow("no key") << QVariantMap{{QStringLiteral("size"), 3}} << QVariant(2) << 2;
    }

    void theFontSize()
    {
        QFETCH(QVariantMap, dictionary);
        QFETCH(QVariant, stored);
        QFETCH(int, delta);
        BaseInfoPageLocalStorage store;
        const QString folder = store.rootPath() + QStringLiteral("/setPlist");
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(store.saveFontSize(dictionary));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(platform::PropertyList::read(folder + QStringLiteral("/fontSize.plist")), std::optional<QVariant>(dictionary));
        QCOMPARE(BaseInfoPageLocalStorage().getFontSize(), stored);
        QCOMPARE(BaseInfoPageLocalStorage::fontDelta(), delta);
    }

    // An id is part of the copy's path: one that could leave its folder is never a path.
    void onlyPlainIdsBecomePaths_data()
    {
        QTest::addColumn<QString>("infoId");
        QTest::addColumn<bool>("storable");
        QTest::newRow("digits") << "101001" << true;
        QTest::newRow("letters, digits, _ and -") << "Wb_2024-abc" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("two parents") << "../../x" << false;
        QTest::newRow("sub-folder") << "a/b" << false;
        QTest::newRow("dot-dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("back-slash") << "a\\b" << false;
    }

    void onlyPlainIdsBecomePaths()
    {
        QFETCH(QString, infoId);
        QFETCH(bool, storable);
        BaseInfoPageLocalStorage store;
        const QString info = QDir(store.infoTextPath()).canonicalPath();
        const QStringList before = entriesOfHome();

        QCOMPARE(store.saveInfoText(QStringLiteral("正文"), infoId), storable);
        QCOMPARE(store.infoText(infoId), storable ? std::optional<QString>(QStringLiteral("正文")) : std::nullopt);
        QCOMPARE(store.infoPath(infoId).has_value(), storable);
        const QStringList after = entriesOfHome();
        for (const QString &entry : after) {
            if (!before.contains(entry))
                QVERIFY2(entry.startsWith(info + QLatin1Char('/')), qPrintable(entry));
        }
        QCOMPARE(after.size() > before.size(), storable);
        QCOMPARE(store.deleteInfoText(infoId), storable);
    }

private:
    QStringList entriesOfHome() const
    {
        QStringList entries;
        QDirIterator it(m_harness->homePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QFileInfo(it.next()).canonicalFilePath());
        return entries;
    }
};

PORTAL_TEST(BaseInfoPageLocalStorageTest)
#include "BaseInfoPageLocalStorageTest.moc"
