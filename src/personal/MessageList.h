#pragma once

#include "scaffold/PagedList.h"
#include "columns/TitleEntity.h"

// The pages of the message centre: pushinfolist.do posted with the newest shown message's time
// for a refresh and the oldest one's for more, merged into MESSAGE by the message service, read
// back from MESSAGE. A refresh reads the first page without its anchor, so what it fetched
// shows. More reads the messages at or before the oldest shown time and leaves out those
// shown, so messages sharing that time beyond the page are not skipped.
class MessageList : public PagedList<TitleEntity>
{
public:
    MessageList(const QString &pageSize, QObject *parent);

    // Takes MESSAGE's first page, if it holds one, before anything is asked; answers whether it
    // did.
    bool readCachedPage();
    QString pageSize() const { return m_pageSize; }

protected:
    QVariantMap fields() const override;
    QString storedStamp() const override;
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const TitleEntity &row) const override;
    QList<TitleEntity> readPage(const QVariantMap &params) override;

private:
    QString m_pageSize;
};
