#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The base library's store under Caches/Store_path: pictures saved for sharing, the settings'
// and login property lists, and a set of locations. Folders are made one level at a time the
// first time they are asked for; a location whose folder cannot be made answers a null QString
// where noted.
class LocalStorage
{
public:
    using SizeCallback = std::function<void(float)>;

    // Makes the root when it is missing and writes "rootPath------------%@".
    LocalStorage();

    QString rootPath() const { return m_rootPath; }
    bool createDirectory(const QString &path) const;

    QString affixPath() const;
    QString createfontsizePlist() const; // null when setPlist cannot be made
    QString userInformationPath() const; // null when its folder cannot be made
    QString settingPath() const;
    QString infoTextPath() const;
    QString infoPath(const QString &infoId) const;
    QString upDataAginPlist() const;
    QString fristBackViewPlist() const;
    QString department() const;
    QString departmentOFconsulting() const;
    QString theme() const;
    QString themeOfLegal() const;
    QString accountAndpasswordPath() const;
    QString progressNumberPath() const;
    QString userConfigurationPath() const;
    QString localHeadPortrait() const;
    QString splashImagePath() const;

    // Shared pictures are named by a digest of their whole address plus its picture extension
    // ("JPG", "PNG" or "GIF"; "JPG" for any other address), so two pictures never share a file.
    // All three take the picture's address.
    bool isAffixExist(const QString &url) const;
    QString getAffix(const QString &url) const;
    // Downloads synchronously and writes Affix/{name} atomically.
    bool saveAffix(const QString &url) const;
    static QString affixFileName(const QString &url);
    bool isAffixExistWithPath(const QString &path) const;

    bool saveInfoText(const QString &text, const QString &infoId) const;
    std::optional<QString> infoText(const QString &infoId) const;
    bool deleteInfoText(const QString &infoId) const;
    bool removeAllFiles() const;

    bool saveWebInfo(const QVariantMap &info) const;
    bool savecityIDInfo(const QVariantMap &info) const;
    void initWebInfo() const;
    std::optional<QVariantMap> getLoginDic() const;
    static std::optional<QString> getWebId();
    static std::optional<QString> getWebName();
    static std::optional<QString> getCityId();

    // Kilobytes below Store_path/Info.
    static float sizeOfFolder();
    // Works the size out on its own serial queue and reports it on the main thread.
    void sizeOfFolder(SizeCallback countFilesize);
    void refreshSizeOfFolder(const QString &size);

private:
    QString location(const QString &relative) const;
    // The folder, made one level deep; the path, or null when it cannot be made.
    QString folder(const QString &name) const;
    QString plistIn(const QString &folderName, const QString &fileName) const;

    QString m_rootPath;
    SizeCallback m_countFilesize;
};
