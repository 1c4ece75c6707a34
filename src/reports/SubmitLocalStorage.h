#pragma once

#include <QString>

#include <optional>

// The one folder the report form and the voice recorder share: a file there is an attachment of
// the report being written, and its absence is the lack of one. Every user makes a new store.
class SubmitLocalStorage
{
public:
    // Makes Caches/RootStorage with all missing parents.
    SubmitLocalStorage();

    QString rootPath() const { return m_rootPath; }
    // RootStorage/localUploadResource/blLogin.plist, made as a folder when missing.
    QString localUploadPath() const;
    // RootStorage/accountAndpassword/blLogin.plist; none when the folder cannot be made.
    std::optional<QString> accountAndpasswordPath() const;
    bool deleteInfoText() const;

    // The attachment files' names.
    static inline const QString recordCaf = QStringLiteral("recordTest.caf");
    static inline const QString recordMp3 = QStringLiteral("recordTest.mp3");
    static inline const QString image = QStringLiteral("image.png");
    static inline const QString video = QStringLiteral("video.mp4");

    // The path of an attachment file in the folder.
    QString pathOf(const QString &fileName) const;
    bool exists(const QString &fileName) const;

private:
    QString m_rootPath;
};
