#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <variant>

// One report's detail from detail.do: the object the report page is composed from ("createtime",
// "content", "replytime", "replycontent"), read field by field as text by the page; a reply where
// one of them is not text is refused.
struct SubmitDetailReply
{
    QVariantMap detail;

    static std::variant<SubmitDetailReply, Failure> read(const QString &replyText);
};
