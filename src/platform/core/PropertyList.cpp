#include "platform/core/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
const QDateTime &referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

struct PlistDeleter
{
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct FreeDeleter
{
    void operator()(void *memory) const { std::free(memory); }
};

// Strings are read with their length: a NUL inside one is text like any other.
std::optional<QString> stringText(plist_t node)
{
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// libplist reads a key only as a C string and asserts when the key holds a NUL; its XML writer
// writes the whole key, so the key is taken from there.
std::optional<QString> keyText(plist_t node)
{
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const QByteArray text(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    const QByteArray open("<key>");
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.lastIndexOf("</key>");
    if (start < 0 || end < start + open.size())
        return std::nullopt;
    QByteArray key = text.mid(start + open.size(), end - start - open.size());
    key.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    return QString::fromUtf8(key);
}

// Nothing when a part of the list cannot be read.
std::optional<QVariant> toVariant(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        const std::unique_ptr<void, FreeDeleter> iterOwner(iter);
        for (;;) {
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, nullptr, &item);
            if (!item)
                return map;
            const std::optional<QString> key = keyText(plist_dict_item_get_key(item));
            std::optional<QVariant> value = toVariant(item);
            if (!key || !value)
                return std::nullopt;
            map.insert(*key, std::move(*value));
        }
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            std::optional<QVariant> value = toVariant(plist_array_get_item(node, i));
            if (!value)
                return std::nullopt;
            list.append(std::move(*value));
        }
        return list;
    }
    case PLIST_STRING: {
        const std::optional<QString> text = stringText(node);
        if (!text)
            return std::nullopt;
        return *text;
    }
    case PLIST_KEY: {
        const std::optional<QString> text = keyText(node);
        if (!text)
            return std::nullopt;
        return *text;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return static_cast<qlonglong>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_DATA: {
        char *raw = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        QByteArray data(raw, static_cast<qsizetype>(length));
        std::free(raw);
        return data;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        return referenceDate().addMSecs(qint64(seconds) * 1000 + micro / 1000);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return static_cast<qulonglong>(value);
    }
    default:
        return QVariant();
    }
}

// Null for a value with a NUL in a key or a text: libplist takes both as C strings and would cut
// them there, and XML has no way to write one.
plist_t fromVariant(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        PlistPtr dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t item = it.key().contains(QChar(u'\0')) ? nullptr : fromVariant(it.value());
            if (!item)
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), item);
        }
        return dict.release();
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        PlistPtr array(plist_new_array());
        const QVariantList list = value.toList();
        for (const QVariant &element : list) {
            plist_t item = fromVariant(element);
            if (!item)
                return nullptr;
            plist_array_append_item(array.get(), item);
        }
        return array.release();
    }
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), static_cast<uint64_t>(data.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = referenceDate().msecsTo(value.toDateTime());
        return plist_new_date(static_cast<int32_t>(ms / 1000), static_cast<int32_t>((ms % 1000) * 1000));
    }
    default: {
        const QString text = value.toString();
        return text.contains(QChar(u'\0')) ? nullptr : plist_new_string(text.toUtf8().constData());
    }
    }
}

} // namespace

std::optional<QVariant> PropertyList::fromData(const QByteArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.constData(), static_cast<uint32_t>(data.size()), &root);
    if (!root)
        return std::nullopt;
    PlistPtr owner(root);
    return toVariant(root);
}

std::optional<QVariant> PropertyList::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromData(file.readAll());
}

QByteArray PropertyList::toXml(const QVariant &value)
{
    PlistPtr root(fromVariant(value));
    if (!root)
        return {};
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    QByteArray text(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    return text;
}

bool PropertyList::write(const QString &path, const QVariant &value)
{
    const QByteArray xml = toXml(value);
    if (xml.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml);
    return file.commit();
}

} // namespace platform
