/*
 * Checks the attachment storage by comparing the paths it hands out with what is then on disk.
 * Each test builds its own storage object, and the paths and folders are read back with QFileInfo,
 * apart from the storage's own answers.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "reports/SubmitLocalStorage.h"

#include <QFileInfo>
#include <QTest>

// The report attachment folder under the app home's caches.
class SubmitLocalStorageTest : public HarnessTest
{
    Q_OBJECT

private slots:
    // A fresh install makes the three levels as folders, the last despite its ending.
    void theFolderIsMadeOnFirstUse()
    {
        const QString root = platform::AppHome::cachesPath() + "/RootStorage";
        // The root has to be absent here, otherwise the isDir check below would pass on a folder
        // left by earlier use and prove nothing about its creation.
        QVERIFY(!QFileInfo::exists(root));
        const SubmitLocalStorage storage;
        QCOMPARE(storage.rootPath(), root);
        QVERIFY(QFileInfo(root).isDir());
        const QString folder = storage.localUploadPath();
        QCOMPARE(folder, root + "/localUploadResource/blLogin.plist");
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(storage.pathOf(SubmitLocalStorage::recordMp3), folder + "/recordTest.mp3");
        // Asking for a file's path must not create the file.
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3));
    }

    void theAccountFolderComesAndGoes()
    {
        const SubmitLocalStorage storage;
        const std::optional<QString> path = storage.accountAndpasswordPath();
        QVERIFY(path);
        QCOMPARE(*path, storage.rootPath() + "/accountAndpassword/blLogin.plist");
        QVERIFY(QFileInfo(storage.rootPath() + "/accountAndpassword").isDir());
        QVERIFY(storage.deleteInfoText());
        // Deleting removes the whole accountAndpassword level, while the root above it is not
        // checked.
        QVERIFY(!QFileInfo::exists(storage.rootPath() + "/accountAndpassword"));
    }
};

PORTAL_TEST(SubmitLocalStorageTest)
#include "SubmitLocalStorageTest.moc"
