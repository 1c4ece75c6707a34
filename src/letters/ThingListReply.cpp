/*
 * Turns the text of a page reply into typed data in two stages: the page's own fields are read and
 * checked first, then each item is converted by itself. A bad field of the page therefore ends in
 * a Failure, while a bad item costs one row.
 */
#include "letters/ThingListReply.h"

#include "util/PortalReply.h"

std::variant<ThingListReply, Failure> ThingListReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The page's own fields refuse it when spoiled; a matter is only shown, and left out.
    const ReplyObject values(std::get<QVariantMap>(object));
    ThingListReply reply{values.text("result").value_or(QString()),
                         values.read("message", ReplyObject::Kind::LongText).value_or(QString()),
                         values.text("hasmore"), {}};
    const QList<ReplyObject> matters = values.items("transactlist").value_or(QList<ReplyObject>());
    // The defaults given above would hide a spoiled field, so this check has to follow the last
    // read of the page's fields.
    if (!values.isWhole())
        return PortalReply::spoiled(values);
    reply.rows = PortalReply::wholeItems<QVariantMap>(matters, [](const ReplyObject &matter) {
        QVariantMap row;
        for (const char *key : {"id", "title", "submitdate", "state"}) {
            // A key the item lacks gets no entry in the row, while one that is present but yields
            // nothing is entered as empty text.
            if (matter.contains(key))
                row.insert(QString::fromLatin1(key), matter.text(key).value_or(QString()));
        }
        return row;
    });
    return reply;
}
