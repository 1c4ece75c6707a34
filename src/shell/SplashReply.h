#pragma once

#include "shell/SplashEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What splash.do answers: the pictures, in reply order, and the stamp they go with (absent when
// the reply gives none). A reply whose stamp or a picture's fields are not text is refused.
struct SplashReply
{
    QList<SplashEntity> pics;
    std::optional<QString> flag;

    static std::variant<SplashReply, Failure> read(const QString &replyText);
};
