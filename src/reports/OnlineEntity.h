#pragma once

#include "util/ReplyObject.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// One question of a questionnaire: on the form its answers carry "answerId" and "answerTitle",
// in the results also "answerNum". The form's type is "1" single or "2" multiple choice, the
// results' "0" single or "1" multiple.
struct OnlineEntity
{
    QString titieId;
    QString titieName;
    // Absent when the reply gives no total.
    std::optional<QString> total;
    QString type;
    QVariantList answerArray;

    bool operator==(const OnlineEntity &) const = default;

    // A question of a reply, read through the typed check: its answers are objects of text
    // (counts may be numbers); anything else spoils the question.
    static OnlineEntity fromItem(const ReplyObject &item);
};

// The form's question has the same fields.
using OnlineHTMLEntity = OnlineEntity;
