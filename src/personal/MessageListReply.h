#pragma once

#include "columns/TitleEntity.h"

#include <QList>
#include <QString>

// What a message list reply hands on once it is merged into MESSAGE: the objects of a reply
// that is an array, as the older message list reads them ("titleId", "source", "time",
// "titleSubtext", "titleText"), less those whose fields do not have their types; none for any
// other reply, the portal's own included.
struct MessageListReply
{
    QList<TitleEntity> listed;

    static MessageListReply read(const QString &replyText);
};
