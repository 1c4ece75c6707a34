#pragma once

#include "columns/TopicTitleCell.h"

namespace platform {
class ImageView;
}

// A topic row with the name beside the topic's picture.
class TopicNormalCell : public TopicTitleCell
{
    Q_OBJECT
public:
    TopicNormalCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *picture() const { return m_picture; }

    static const QString identifier;

protected:
    void showTopic(const TopicEntity &topic) override;

private:
    platform::ImageView *m_picture;
};
