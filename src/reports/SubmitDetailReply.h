#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <variant>

// One report's detail from detail.do: the object the report page is composed from ("title",
// "content", "time", "replycontent", …), read field by field as text by the page.
struct SubmitDetailReply
{
    QVariantMap detail;

    static std::variant<SubmitDetailReply, Failure> read(const QString &replyText);
};
