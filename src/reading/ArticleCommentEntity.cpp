/*
 * Turns one reply item into a comment; the values are matched to the fields by position, so their
 * order must stay the struct's.
 */
#include "reading/ArticleCommentEntity.h"

#include "platform/core/Values.h"

using platform::Values;

ArticleCommentEntity ArticleCommentEntity::fromItem(const QVariantMap &item)
{
    const auto field = [&item](const char *key) { return Values::text(item.value(QString::fromLatin1(key))); };
    return {field("commentid"), field("clienttype"), field("context"), field("infotime"), field("nameimage"),
            field("name"),      field("goodnum"),    field("isgood"),  field("address")};
}
