#pragma once

#include <QString>

#include <optional>

// One special topic of a topic list, and one row of table topic. Every field is text.
struct TopicEntity
{
    using Text = std::optional<QString>;

    Text strTopicid;
    Text strTopicName;
    Text strTopicPic;
    Text strTopicBackgroundPic;
    Text strTopicKey;
    Text strShowType;
    Text strNextType;
    Text numOrderId;
    Text strDetail;

    bool operator==(const TopicEntity &) const = default;
};
