#pragma once

#include "columns/TopicTitleCell.h"

// A topic row with only the topic's name.
class TopicNoPicCell : public TopicTitleCell
{
    Q_OBJECT
public:
    TopicNoPicCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    static const QString identifier;
};
