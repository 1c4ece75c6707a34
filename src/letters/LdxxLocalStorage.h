#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The letters' state under Caches/RootStorage: the query-code list (mailPlist/mailQuery.plist,
// acceptance number to query code), the photo (tempImagePath/image.png), the voice take
// (localUploadResource/recordTest.caf) and the module login (userHavaLoginPath/
// userHavaLoginPath.plist, whose mere presence means signed in). Folders are made on each ask
// when missing; a folder that cannot be made is not reported. Make one per use.
class LdxxLocalStorage
{
public:
    LdxxLocalStorage();

    QString rootPath() const { return m_rootPath; }
    void setRootPath(const QString &rootPath) { m_rootPath = rootPath; }

    QString mailBoxOfLeaderPath() const;
    QString tempImagePath() const;
    QString localUploadPath() const;
    // The module login file; its folder is made, the file never.
    QString userHavaLoginPath() const;

    // The query-code list's file inside mailBoxOfLeaderPath().
    QString mailQueryPath() const;
    // The voice take inside localUploadPath().
    QString recordPath() const;
    // The module login file's dictionary; none when it is missing or unreadable.
    std::optional<QVariantMap> userHavaLogin() const;
    // The stored pairs; empty when the list is missing or unreadable.
    QVariantMap mailQuery() const;
    // Sets the query code under the acceptance number (replacing an entry of the same number)
    // and writes the list atomically; false when it could not be written.
    bool storeMailQuery(const QString &transactno, const QString &querycode) const;

private:
    QString folder(const QString &name) const;

    QString m_rootPath;
};
