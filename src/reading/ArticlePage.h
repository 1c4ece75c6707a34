#pragma once

#include "columns/TitleEntity.h"

#include <QString>

// The article page the client composes itself around a fetched or stored body: a style sheet
// sized by the font size, a header chosen by the item's information type, the body and, on the
// full form, a separator and the site footer. It reads only its arguments, the clock and the
// settings, so the article screens compose it on a worker thread.
class ArticlePage
{
public:
    enum class Form { Full, Short };
    // The page for the record at font size n (1..3) around the body; the time text comes from
    // PentharUtil::stringFromIntervalSinceNow of the record's time. Thread-safe (the article
    // screen composes on a worker thread).
    static QString compose(const TitleEntity &record, int n, Form form, const QString &body);
    static QString javaScript();                // the page script put in front of every page
};
