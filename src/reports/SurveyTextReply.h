#pragma once

#include "util/Failure.h"

#include <QString>

#include <variant>

// One opinion solicitation's text: its "title" and its "content" (HTML), each as text, empty
// when missing or null.
struct SurveyTextReply
{
    QString title;
    QString content;

    static std::variant<SurveyTextReply, Failure> read(const QString &replyText);
};
