#include "letters/DepartmentReply.h"

#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<DepartmentReply, Failure> DepartmentReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariant group = std::get<QVariantMap>(object).value(QStringLiteral("group"));
    if (group.typeId() != QMetaType::QVariantList)
        return DepartmentReply{};
    // A department whose name or id is not text is left out of the list.
    return DepartmentReply{PortalReply::wholeItems<QVariant>(ReplyObject::itemsOf(group.toList()), [](const ReplyObject &department) {
        department.holds({{"groupname", ReplyObject::Kind::Text}, {"groupid", ReplyObject::Kind::Text}});
        return QVariant(department.fields());
    })};
}
