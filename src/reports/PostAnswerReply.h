#pragma once

#include "util/Failure.h"

#include <QString>

#include <variant>

// What a server answers to a post (a report, a comment, an opinion, a questionnaire's answers):
// its "result", its "message" and, for a comment, whether it went out without review
// ("autoaudit"), each as text, empty when missing or null.
struct PostAnswerReply
{
    QString result;
    QString message;
    QString autoaudit;

    static std::variant<PostAnswerReply, Failure> read(const QString &replyText);
};
