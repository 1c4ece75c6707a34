#include "lookups/LookupPageReply.h"

#include "util/PortalReply.h"

namespace {

using Kind = ReplyObject::Kind;

// A lookup server's figures (names, numbers, dates, amounts) may come as text or numbers. The
// rows are only shown: a row with another kind of field is left out.
QList<QVariantMap> rowsOf(const QList<ReplyObject> &items)
{
    return PortalReply::wholeItems<QVariantMap>(items, [](const ReplyObject &row) {
        row.holdsEvery(Kind::Text);
        return row.fields();
    });
}

} // namespace

std::variant<LookupPageReply, Failure> LookupPageReply::read(const QString &replyText, const QString &rowsKey)
{
    if (rowsKey.isEmpty()) {
        const std::variant<QVariantList, Failure> array = PortalReply::array(replyText);
        if (const Failure *failure = std::get_if<Failure>(&array))
            return *failure;
        return LookupPageReply{{}, rowsOf(ReplyObject::itemsOf(std::get<QVariantList>(array)))};
    }
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The figures above the rows are the page's own: a spoiled one refuses the page.
    const ReplyObject page(std::get<QVariantMap>(object));
    const std::optional<QList<ReplyObject>> rows = page.items(rowsKey);
    if (!page.holdsEvery(Kind::Text, {rowsKey}))
        return PortalReply::spoiled(page);
    return LookupPageReply{page.fields(), rowsOf(rows.value_or(QList<ReplyObject>()))};
}
