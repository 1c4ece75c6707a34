#include "letters/DepartmentReply.h"

#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<DepartmentReply, Failure> DepartmentReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariant group = std::get<QVariantMap>(object).value(QStringLiteral("group"));
    return DepartmentReply{group.typeId() == QMetaType::QVariantList ? group.toList() : QVariantList()};
}
