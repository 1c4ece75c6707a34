#pragma once

#include "columns/BaseInfoTableViewController.h"

#include <QList>
#include <QString>

class TopView;
struct MessageListReply;

// The older message centre, an article list with requests of its own: each refresh or further
// page goes through the message service (which merges the reply into MESSAGE); a refresh shows
// the messages received so far, a further page adds the objects of a reply array. Nothing opens
// it.
class MessageListViewController : public BaseInfoTableViewController
{
    Q_OBJECT
public:
    explicit MessageListViewController(QObject *parent = nullptr);

    TopView *navigationBar() const { return m_navigationBar; }
    std::optional<QString> msgUrl() const { return m_msgUrl; }
    void setMsgUrl(const std::optional<QString> &msgUrl) { m_msgUrl = msgUrl; }
    const QList<TitleEntity> &infoArray() const { return m_infoArray; }
    void setInfoArray(const QList<TitleEntity> &infoArray) { m_infoArray = infoArray; }

    QString type() const override { return m_type; }
    QString maxId() const override { return m_maxId; }

    void requestInfoList(PagedListLoader::Kind kind) override;
    // The anchor after a reply: the id of the last message received.
    void configHttpPara();
    // Pops the screen.
    void leftButtonAction();

protected:
    void viewDidLoad() override;

private:
    void received(PagedListLoader::Kind kind, const MessageListReply &reply);

    TopView *m_navigationBar = nullptr;
    std::optional<QString> m_msgUrl;
    QList<TitleEntity> m_infoArray;
    QString m_type = QStringLiteral("1");
    QString m_maxId;
};
