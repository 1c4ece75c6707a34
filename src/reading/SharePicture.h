#pragma once

#include "columns/TitleEntity.h"
#include "platform/sdk/ShareContent.h"

#include <QString>

#include <functional>

class QObject;

// The picture an article is shared with, and what the share carries. Share pictures are files
// in the Affix folder of the base library's store, named by the store's rule, so that each is
// downloaded once.
class SharePicture
{
public:
    using Found = std::function<void(const QString &path)>;

    static constexpr double timeOutSeconds = 15.0;

    // The file of the picture at the address: the stored one, or else fetched without holding
    // up the main thread and written atomically under the same name. found gets the file's
    // path, or an empty text when there is no address or the fetch or the write fails. It runs
    // on the main thread after the call has returned, once, and never after the owner is gone.
    static void find(const QString &address, QObject *owner, Found found);

    // The record's first picture: the first piece of strInfoPic split at ","; empty when the
    // field or that piece is blank.
    static QString pictureAddress(const TitleEntity &record);
    // The share text: the title directly followed by the link when there is a link (untrimmed
    // test), the title alone otherwise.
    static QString shareText(const TitleEntity &record, const QString &shareUrl);
    // What the record is shared with: a news share carrying the picture file when there is a
    // path, a text share otherwise.
    static platform::ShareContent content(const TitleEntity &record, const QString &shareUrl, const QString &picturePath);
};
