#include "lookups/LookupPageReply.h"

#include "util/PortalReply.h"

namespace {

QList<QVariantMap> rowsOf(const QVariant &items)
{
    QList<QVariantMap> rows;
    if (items.typeId() != QMetaType::QVariantList)
        return rows;
    for (const QVariant &item : items.toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            rows.append(item.toMap());
    }
    return rows;
}

} // namespace

std::variant<LookupPageReply, Failure> LookupPageReply::read(const QString &replyText, const QString &rowsKey)
{
    if (rowsKey.isEmpty()) {
        const std::variant<QVariantList, Failure> array = PortalReply::array(replyText);
        if (const Failure *failure = std::get_if<Failure>(&array))
            return *failure;
        return LookupPageReply{{}, rowsOf(std::get<QVariantList>(array))};
    }
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &fields = std::get<QVariantMap>(object);
    return LookupPageReply{fields, rowsOf(fields.value(rowsKey))};
}
