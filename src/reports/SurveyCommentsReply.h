#pragma once

#include "reports/CommentEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QString>

#include <variant>

// One page of the opinions given on a solicitation: the reply's "info" items in order, each read
// as an opinion (an item that is no object gives one without fields). A reply whose "info" is
// no array holds no opinions to read and is unparseable.
struct SurveyCommentsReply
{
    QList<CommentEntity> comments;

    static std::variant<SurveyCommentsReply, Failure> read(const QString &replyText);
};
