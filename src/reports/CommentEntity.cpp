#include "reports/CommentEntity.h"

CommentEntity CommentEntity::fromItem(const ReplyObject &item)
{
    auto field = [&item](const char *key) { return item.text(key); };
    // The opinion itself may run over lines.
    return {item.read("titleName", ReplyObject::Kind::LongText),
            field("opinionTime"),
            field("personName"),
            field("time"),
            field("topid"),
            field("orderid")};
}
