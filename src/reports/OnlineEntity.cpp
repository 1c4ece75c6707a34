#include "reports/OnlineEntity.h"

OnlineEntity OnlineEntity::fromItem(const ReplyObject &item)
{
    // Ids, kinds and counts may come as numbers.
    OnlineEntity question{item.text("titieId").value_or(QString()), item.text("titieName").value_or(QString()),
                          item.text("total"), item.text("type").value_or(QString()), {}};
    for (const ReplyObject &answer : item.items("answerArray").value_or(QList<ReplyObject>())) {
        answer.holds({{"answerId", ReplyObject::Kind::Text}, {"answerTitle", ReplyObject::Kind::Text},
                      {"answerNum", ReplyObject::Kind::Text}});
        // The answers are the question's own: a spoiled one spoils it.
        if (!answer.isWhole())
            item.spoil("answerArray");
        question.answerArray.append(answer.fields());
    }
    return question;
}
