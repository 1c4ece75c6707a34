/*
 * Maps item ids to files under one root in the cache folder, and reads, writes, measures and
 * deletes them. Saving, reading and deleting all go through copyFile(), so one id check guards the
 * three. The font size lives in a property list outside "Info", so removeAllFiles() clears the
 * copies and leaves it in place.
 */
#include "reading/BaseInfoPageLocalStorage.h"

#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

BaseInfoPageLocalStorage::BaseInfoPageLocalStorage()
    : m_rootPath(storeRoot())
{
    if (!QFileInfo::exists(m_rootPath))
        QDir().mkpath(m_rootPath);
}

QString BaseInfoPageLocalStorage::storeRoot()
{
    return StringUtil::getCachePath() + QStringLiteral("/RootStorage");
}

bool BaseInfoPageLocalStorage::isStorableId(const QString &infoId)
{
    // std::all_of is true for an empty range, so emptiness needs its own test.
    return !infoId.isEmpty() && std::all_of(infoId.cbegin(), infoId.cend(), [](QChar c) {
        // Compares plain ranges because QChar::isLetterOrNumber() would also admit letters beyond
        // ASCII. Neither a dot nor a slash passes, so an id cannot lead out of its folder.
        const char16_t unit = c.unicode();
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
            || unit == u'_' || unit == u'-';
    });
}

QString BaseInfoPageLocalStorage::infoTextPath() const
{
    const QString path = m_rootPath + QStringLiteral("/Info");
    QDir().mkpath(path);
    return path;
}

std::optional<QString> BaseInfoPageLocalStorage::infoPath(const QString &infoId) const
{
    if (!isStorableId(infoId))
        return std::nullopt;
    const QString path = infoTextPath() + QStringLiteral("/info") + infoId;
    QDir().mkpath(path);
    return path;
}

std::optional<QString> BaseInfoPageLocalStorage::copyFile(const QString &infoId, bool makeFolder) const
{
    if (!isStorableId(infoId))
        return std::nullopt;
    // The id has passed the check infoPath() makes, so its result can be dereferenced. Without
    // makeFolder the path is only spelled out, and a delete creates nothing.
    const QString folder = makeFolder ? *infoPath(infoId) : m_rootPath + QStringLiteral("/Info/info") + infoId;
    // The id "12_a" gives Info/info12_a/12_a.html.
    return folder + QLatin1Char('/') + infoId + QStringLiteral(".html");
}

bool BaseInfoPageLocalStorage::saveInfoText(const QString &text, const QString &infoId) const
{
    const std::optional<QString> path = copyFile(infoId, true);
    if (!path)
        return false;
    // QSaveFile writes to a temporary file and replaces the old copy on commit(). A failed write
    // makes commit() return false and keeps the old copy, so the result of write() needs no test.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

std::optional<QString> BaseInfoPageLocalStorage::infoText(const QString &infoId) const
{
    const std::optional<QString> path = copyFile(infoId, true);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

bool BaseInfoPageLocalStorage::deleteInfoText(const QString &infoId) const
{
    const std::optional<QString> path = copyFile(infoId, false);
    // Removes the file only; its folder stays.
    return path && QFile::remove(*path);
}

QString BaseInfoPageLocalStorage::fontSizeFile() const
{
    return m_rootPath + QStringLiteral("/setPlist/fontSize.plist");
}

QVariant BaseInfoPageLocalStorage::getFontSize() const
{
    const std::optional<QVariant> stored = platform::PropertyList::read(fontSizeFile());
    // A file that cannot be read gives an empty dictionary, and so the default size.
    const QVariantMap dictionary = stored ? stored->toMap() : QVariantMap();
    return dictionary.value(QStringLiteral("fontSize"), defaultFontSize);
}

bool BaseInfoPageLocalStorage::saveFontSize(const QVariantMap &dictionary) const
{
    // The folder must exist before the write, which is skipped if it cannot be made.
    return QDir().mkpath(QFileInfo(fontSizeFile()).absolutePath()) && platform::PropertyList::write(fontSizeFile(), dictionary);
}

float BaseInfoPageLocalStorage::sizeOfFolder()
{
    // Folders count with their own entry size, as the device's walk adds every entry it meets.
    float total = 0;
    // A missing "Info" yields no entries, so the total is 0.
    QDirIterator it(storeRoot() + QStringLiteral("/Info"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += static_cast<float>(it.fileInfo().size());
    }
    // The factor is 1/1024: 2048 bytes give 2.
    return total * 0.0009765625f;
}

bool BaseInfoPageLocalStorage::removeAllFiles() const
{
    // infoTextPath() makes a missing "Info" first, so there is a folder to remove; the next save
    // makes it again.
    return QDir(infoTextPath()).removeRecursively();
}

int BaseInfoPageLocalStorage::fontDelta()
{
    return platform::Values::intValue(platform::Values::text(BaseInfoPageLocalStorage().getFontSize()).value_or(QString()));
}
