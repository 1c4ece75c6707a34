#pragma once

#include "reports/OnlineEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QString>

#include <variant>

// The questions of a questionnaire's content or results reply, in reply order.
struct OnlineQuestionsReply
{
    QList<OnlineEntity> questions;

    static std::variant<OnlineQuestionsReply, Failure> read(const QString &replyText);
};
