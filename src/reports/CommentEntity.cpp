#include "reports/CommentEntity.h"

CommentEntity CommentEntity::fromItem(const ReplyObject &item)
{
    // The opinion itself may run over lines.
    return {item.read("titleName", ReplyObject::Kind::LongText),
            item.text("opinionTime"),
            item.text("personName"),
            item.text("time"),
            item.text("topid"),
            item.text("orderid")};
}
