#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>

class SamplePortal;
struct PostedRequest;
struct RouteReply;

// The opinions sent about the application, from data/feedback/opinions.json: the list
// (feedback/list.do), newest first, 20 a page, "type" "2" giving the opinions created before
// "sendtime"; and the sending (feedback/uploadfeed.do), which lists an opinion of at most 140
// characters (never its contact) ("result" "true") and refuses a blank or longer one ("result" "false" and a
// "message").
class FeedbackRoutes : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    static constexpr int longestOpinion = 140;

    static void install(SamplePortal &portal);

private:
    explicit FeedbackRoutes(SamplePortal &portal);

    RouteReply list(const PostedRequest &request);
    RouteReply upload(const PostedRequest &request);
    // The file's opinions and the sent ones, newest first.
    QList<QJsonObject> &opinions();

    SamplePortal &m_portal;
    QList<QJsonObject> m_opinions;
    bool m_loaded = false;
};
