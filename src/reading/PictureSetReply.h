#pragma once

#include "reading/PhotoEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QString>

#include <variant>

// The pictures of a picture set ("pic.do"): the reply's "pics" in reply order, every field text
// as it came (numbers too). A reply without "pics" is a set without pictures.
struct PictureSetReply
{
    QList<PhotoEntity> pictures;

    static std::variant<PictureSetReply, Failure> read(const QString &replyText);
};
