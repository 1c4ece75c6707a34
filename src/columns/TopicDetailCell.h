#pragma once

#include "columns/TopicTitleCell.h"

namespace platform {
class ImageView;
class Label;
}

// A topic row with the name and a detail text beside the topic's picture.
class TopicDetailCell : public TopicTitleCell
{
    Q_OBJECT
public:
    TopicDetailCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *detailLabel() const { return m_detailLabel; }
    platform::ImageView *picture() const { return m_picture; }

    static const QString identifier;

protected:
    void showTopic(const TopicEntity &topic) override;

private:
    platform::Label *m_detailLabel;
    platform::ImageView *m_picture;
};
