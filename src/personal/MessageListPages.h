#pragma once

#include "columns/TitleEntity.h"
#include "scaffold/PagedList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The pages of the older message centre: each refresh or more goes through the message service,
// which merges the reply into MESSAGE; more adds the objects of a reply array after the rows, a
// refresh keeps the rows it has. A more asks with the last row's time under "time"; the service
// posts only "type" of it.
class MessageListPages : public PagedList<TitleEntity>
{
public:
    explicit MessageListPages(QObject *parent);

    std::optional<QString> msgUrl() const { return m_msgUrl; }
    void setMsgUrl(const std::optional<QString> &msgUrl) { m_msgUrl = msgUrl; }

protected:
    QVariantMap fields() const override;
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const TitleEntity &row) const override;
    QList<TitleEntity> readPage(const QVariantMap &params) override;

private:
    std::optional<QString> m_msgUrl;
    // The objects of the answer being taken.
    QList<TitleEntity> m_answered;
};
