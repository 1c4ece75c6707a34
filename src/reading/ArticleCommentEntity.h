#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One comment of the comment list, every field text as the list reply's item carries it under
// the same key; a key the item lacks leaves its field absent.
struct ArticleCommentEntity
{
    using Text = std::optional<QString>;

    Text commentid;  // the server's id, also the anchor of the next page
    Text clienttype; // "2" the iOS client, "3" the Android client
    Text context;
    Text infotime;   // milliseconds since 1970
    Text nameimage;
    Text name;
    Text goodnum;
    Text isgood;     // "true" when the asking device has praised it
    Text address;

    bool operator==(const ArticleCommentEntity &) const = default;

    static ArticleCommentEntity fromItem(const QVariantMap &item);
};
