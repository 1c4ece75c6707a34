#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The article store under Caches/RootStorage: one offline copy of each article body
// (Info/info<id>/<id>.html, UTF-8) and the reader's font size (setPlist/fontSize.plist). It
// keeps no state of its own; make one per use. An item id becomes part of a path, so only ids
// made of ASCII letters, digits, "_" and "-" are stored: any other id (empty, "..", "a/b") has
// no copy, is never written and reads as none.
class BaseInfoPageLocalStorage
{
public:
    // Makes the root, with its missing parents, when it is not there.
    BaseInfoPageLocalStorage();

    QString rootPath() const { return m_rootPath; }
    // "Info" under the root, made when missing.
    QString infoTextPath() const;
    // "Info/info<id>", made when missing; none for an id that may not become a path.
    std::optional<QString> infoPath(const QString &infoId) const;
    // Replaces the item's copy as a whole; false when nothing was written.
    bool saveInfoText(const QString &text, const QString &infoId) const;
    // None when the item has no readable copy.
    std::optional<QString> infoText(const QString &infoId) const;
    bool deleteInfoText(const QString &infoId) const;
    // The stored "fontSize" value as it was written; the number 2 when none is stored.
    QVariant getFontSize() const;
    // Writes the dictionary as the font-size file, making "setPlist" when missing.
    bool saveFontSize(const QVariantMap &dictionary) const;
    // Kilobytes taken by every file and folder below "Info".
    static float sizeOfFolder();
    // Deletes "Info" with all the copies; true when nothing is left.
    bool removeAllFiles() const;
    // The stored font size as the article pages use it: the integer value of getFontSize().
    static int fontDelta();

    static constexpr int defaultFontSize = 2;

private:
    static QString storeRoot();
    static bool isStorableId(const QString &infoId);
    // The copy's file, its folder made when asked to; none for an id that may not become a path.
    std::optional<QString> copyFile(const QString &infoId, bool makeFolder) const;
    QString fontSizeFile() const;

    QString m_rootPath;
};
