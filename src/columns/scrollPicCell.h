#pragma once

#include "columns/PictureSliderCell.h"
#include "columns/TopicEntity.h"

#include <QList>

#include <functional>

// The slider's optional call; an empty slot is a call the delegate does not answer.
struct scrollPicCellDelegate
{
    std::function<void()> topPicTap;
};

// A topic row of paged pictures under the topic's name, with page dots for several pictures.
class scrollPicCell : public PictureSliderCell
{
    Q_OBJECT
public:
    scrollPicCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    scrollPicCellDelegate delegate() const { return m_delegate; }
    void setDelegate(const scrollPicCellDelegate &delegate) { m_delegate = delegate; }

    void setCellData(const QList<TopicEntity> &dataList, int index);

    static const QString identifier;

protected:
    std::function<void()> topPicTap() const override { return m_delegate.topPicTap; }

private:
    scrollPicCellDelegate m_delegate;
};
