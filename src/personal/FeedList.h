#pragma once

#include "scaffold/PagedList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The opinions the portal lists, nothing cached: a refresh asks for the newest page, more for
// the page created before the last row's "createtime" (a 64-bit time in milliseconds). The rows
// are the reply's "infolist" as it came; a refresh whose reply has none empties the list, and a
// refusal ("errorCode") empties it as well, and says so; a reply that is no JSON object changes
// nothing.
class FeedList : public PagedList<QVariantMap>
{
public:
    explicit FeedList(QObject *parent);

    // The anchor a row gives: its "createtime" as whole milliseconds, text or number alike.
    static QString createtimeOf(const QVariantMap &row);

protected:
    QVariantMap fields() const override { return {}; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const QVariantMap &row) const override;
    QList<QVariantMap> readPage(const QVariantMap &params) override;

private:
    // The page of the answer being taken.
    QList<QVariantMap> m_answered;
};
