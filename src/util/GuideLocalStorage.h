#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The feature stores' root Caches/RootStorage: the splash pictures' folder and the
// questionnaires' answered-state file.
class GuideLocalStorage
{
public:
    // Makes the root with all missing parents.
    GuideLocalStorage();

    QString rootPath() const { return m_rootPath; }
    void setRootPath(const QString &rootPath) { m_rootPath = rootPath; }
    // One level, no parents.
    bool createDirectory(const QString &path) const;

    QString splashImagePath() const;
    // RootStorage/onlineState/onlineState.plist; null when its folder cannot be made.
    QString userInformationPath() const;
    QString guidePath() const;
    QString splashPicPath() const;
    std::optional<QVariantMap> getOnlineState() const;

private:
    QString m_rootPath;
};
