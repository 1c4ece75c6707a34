#include "util/LocalStorage.h"

#include "platform/core/Dispatch.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "util/Console.h"
#include "util/FileUtil.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringEncoder>
#include <QThread>

namespace {
QString storeRoot()
{
    return StringUtil::getCachePath() + QStringLiteral("/Store_path");
}

// One level only, as the device's store does it: a missing parent is not made.
bool makeOneLevel(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    return QDir(info.absolutePath()).exists() && QDir().mkdir(path);
}

qint64 sizeBelow(const QString &path)
{
    qint64 total = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool writePlist(const QString &path, const QVariantMap &dictionary)
{
    return !path.isNull() && platform::PropertyList::write(path, dictionary);
}

std::optional<QString> defaultsText(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(key);
}
} // namespace

LocalStorage::LocalStorage()
    : m_rootPath(storeRoot())
{
    if (!QFileInfo(m_rootPath).isDir())
        QDir().mkpath(m_rootPath);
    Console::write(QStringLiteral("rootPath------------%1").arg(m_rootPath));
}

bool LocalStorage::createDirectory(const QString &path) const
{
    return makeOneLevel(path);
}

QString LocalStorage::location(const QString &relative) const
{
    return m_rootPath + QLatin1Char('/') + relative;
}

QString LocalStorage::folder(const QString &name) const
{
    const QString path = location(name);
    return createDirectory(path) ? path : QString();
}

QString LocalStorage::plistIn(const QString &folderName, const QString &fileName) const
{
    const QString path = folder(folderName);
    return path.isNull() ? QString() : path + QLatin1Char('/') + fileName;
}

QString LocalStorage::affixPath() const
{
    const QString path = location(QStringLiteral("Affix"));
    createDirectory(path);
    return path;
}

QString LocalStorage::settingPath() const
{
    return location(QStringLiteral("setPlist"));
}

QString LocalStorage::createfontsizePlist() const
{
    return createDirectory(settingPath()) ? settingPath() + QStringLiteral("/fontSize.plist") : QString();
}

QString LocalStorage::userInformationPath() const
{
    return plistIn(QStringLiteral("userInformation"), QStringLiteral("userInformation.plist"));
}

QString LocalStorage::infoTextPath() const
{
    const QString path = location(QStringLiteral("Info"));
    createDirectory(path);
    return path;
}

QString LocalStorage::infoPath(const QString &infoId) const
{
    const QString path = infoTextPath() + QStringLiteral("/info") + infoId;
    createDirectory(path);
    return path;
}

QString LocalStorage::upDataAginPlist() const
{
    const QString path = location(QStringLiteral("upDataAgin"));
    createDirectory(path);
    return path;
}

QString LocalStorage::fristBackViewPlist() const
{
    const QString path = location(QStringLiteral("fristBackView"));
    createDirectory(path);
    return path;
}

QString LocalStorage::department() const
{
    return plistIn(QStringLiteral("department"), QStringLiteral("department.plist"));
}

QString LocalStorage::departmentOFconsulting() const
{
    return plistIn(QStringLiteral("departmentOFconsulting"), QStringLiteral("departmentOFconsulting.plist"));
}

QString LocalStorage::theme() const
{
    return plistIn(QStringLiteral("theme"), QStringLiteral("theme.plist"));
}

QString LocalStorage::themeOfLegal() const
{
    return plistIn(QStringLiteral("themeOfLegal"), QStringLiteral("themeOfLegal.plist"));
}

QString LocalStorage::accountAndpasswordPath() const
{
    return plistIn(QStringLiteral("accountAndpassword"), QStringLiteral("accountAndpassword.plist"));
}

QString LocalStorage::progressNumberPath() const
{
    return plistIn(QStringLiteral("progrenumber"), QStringLiteral("progrenumber.plist"));
}

QString LocalStorage::userConfigurationPath() const
{
    return folder(QStringLiteral("configurationPath"));
}

QString LocalStorage::localHeadPortrait() const
{
    const QString path = location(QStringLiteral("localHeadPortrait"));
    createDirectory(path);
    return path;
}

QString LocalStorage::splashImagePath() const
{
    const QString path = location(QStringLiteral("splashImagePath"));
    createDirectory(path);
    return path;
}

QString LocalStorage::affixFileName(const QString &url)
{
    const QString ending = url.right(3).toUpper();
    const bool pictureExtension = ending == QStringLiteral("JPG") || ending == QStringLiteral("PNG") || ending == QStringLiteral("GIF");
    return PentharUtil::md5(url) + QLatin1Char('.') + (pictureExtension ? ending : QStringLiteral("JPG"));
}

bool LocalStorage::isAffixExist(const QString &url) const
{
    return QFileInfo(getAffix(url)).isFile();
}

QString LocalStorage::getAffix(const QString &url) const
{
    return affixPath() + QLatin1Char('/') + affixFileName(url);
}

bool LocalStorage::saveAffix(const QString &url) const
{
    const std::optional<QByteArray> bytes = FileUtil::readFileFromUrl(url);
    if (!bytes)
        return false;
    QSaveFile file(getAffix(url));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(*bytes);
    return file.commit();
}

bool LocalStorage::isAffixExistWithPath(const QString &path) const
{
    return QFileInfo::exists(path);
}

bool LocalStorage::saveInfoText(const QString &text, const QString &infoId) const
{
    QStringEncoder encoder(QStringConverter::Utf16, QStringConverter::Flag::WriteBom);
    QSaveFile file(infoPath(infoId) + QLatin1Char('/') + infoId + QStringLiteral(".html"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encoder.encode(text));
    return file.commit();
}

std::optional<QString> LocalStorage::infoText(const QString &infoId) const
{
    const std::optional<QByteArray> bytes =
        FileUtil::readFileToData(location(QStringLiteral("Info/info%1/%1.html").arg(infoId)));
    if (!bytes)
        return std::nullopt;
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(*bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(*bytes);
}

bool LocalStorage::deleteInfoText(const QString &infoId) const
{
    return QFile::remove(location(QStringLiteral("Info/info%1/%1.html").arg(infoId)));
}

bool LocalStorage::removeAllFiles() const
{
    bool ok = true;
    for (const QString &name : {QStringLiteral("Info"), QStringLiteral("ImageCache")}) {
        const QString path = location(name);
        if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
            ok = false;
    }
    return ok;
}

bool LocalStorage::saveWebInfo(const QVariantMap &info) const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(info.value(QStringLiteral("webid")), QStringLiteral("webid"));
    defaults.setObject(info.value(QStringLiteral("webname")), QStringLiteral("webname"));
    return writePlist(plistIn(QStringLiteral("webInfo"), QStringLiteral("webInfo.plist")), info);
}

bool LocalStorage::savecityIDInfo(const QVariantMap &info) const
{
    platform::UserDefaults::standardUserDefaults().setObject(info.value(QStringLiteral("cityid")), QStringLiteral("cityid"));
    return writePlist(plistIn(QStringLiteral("cityID"), QStringLiteral("cityID.plist")), info);
}

void LocalStorage::initWebInfo() const
{
}

std::optional<QVariantMap> LocalStorage::getLoginDic() const
{
    const QString path = userInformationPath();
    const std::optional<QVariant> value = path.isNull() ? std::nullopt : platform::PropertyList::read(path);
    if (!value)
        return std::nullopt;
    return value->toMap();
}

std::optional<QString> LocalStorage::getWebId()
{
    return defaultsText(QStringLiteral("webid"));
}

std::optional<QString> LocalStorage::getWebName()
{
    return defaultsText(QStringLiteral("webname"));
}

std::optional<QString> LocalStorage::getCityId()
{
    return defaultsText(QStringLiteral("cityid"));
}

float LocalStorage::sizeOfFolder()
{
    return static_cast<float>(static_cast<double>(sizeBelow(storeRoot() + QStringLiteral("/Info"))) / 1024.0);
}

void LocalStorage::sizeOfFolder(SizeCallback countFilesize)
{
    m_countFilesize = countFilesize;
    QThread *queue = QThread::create([countFilesize = std::move(countFilesize)] {
        // Kilobytes of Info plus the picture cache folder's own size in bytes, over 1024 once more.
        const QString imageCache = StringUtil::getCachePath() + QStringLiteral("/ImageCache");
        const QFileInfo imageCacheInfo(imageCache);
        const double imageBytes = imageCacheInfo.isDir() ? static_cast<double>(imageCacheInfo.size()) : 0.0;
        const QString figure = QString::asprintf("%f", (sizeOfFolder() + imageBytes) / 1024.0);
        platform::Dispatch::syncOnMain([&] {
            if (countFilesize)
                countFilesize(figure.toFloat());
        });
    });
    queue->setObjectName(QStringLiteral("responseCache_dispatch_queue"));
    QObject::connect(queue, &QThread::finished, queue, &QObject::deleteLater);
    queue->start();
}

void LocalStorage::refreshSizeOfFolder(const QString &size)
{
    if (m_countFilesize)
        m_countFilesize(size.toFloat());
}
