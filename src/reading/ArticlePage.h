#pragma once

#include "columns/TitleEntity.h"

#include <QString>

// The article page the client composes itself around a fetched or stored body: a style sheet
// sized by the font size, a header chosen by the item's information type, the body and, on the
// full form, a separator and the site footer. It reads only its arguments, the clock and the
// settings, so the article screens compose it on a worker thread. The article screen, the
// favourites' article screen and the paged reader share every piece; their looks differ only in
// the type-1 bar's colour and the type-3 banner.
class ArticlePage
{
public:
    // Full: with separator and footer; Short: without them; WithoutBody: head, header and tail.
    enum class Form { Full, Short, WithoutBody };
    // The type-3 banner: centred, left-aligned like the other types', or left-aligned at a fixed
    // height.
    enum class Banner { Centred, LeftAligned, FixedHeight };
    struct Look
    {
        QString barColour;
        Banner type3Banner = Banner::Centred;
    };
    static Look articleLook();      // the article screen's
    static Look collectionLook();   // the favourites' article screen's
    static Look readerLook();       // the paged reader's

    // The page for the record at font size n (1..3) around the body (ignored WithoutBody); the
    // time text comes from PentharUtil::stringFromIntervalSinceNow of the record's time.
    // Thread-safe (the article screens compose on worker threads).
    static QString compose(const TitleEntity &record, int n, Form form, const QString &body,
                           const Look &look = articleLook());
    static QString javaScript();                // the page script put in front of every page
};
