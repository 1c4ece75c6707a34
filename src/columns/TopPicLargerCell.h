#pragma once

#include "columns/PictureSliderCell.h"
#include "columns/TitleEntity.h"

#include <QList>

#include <functional>

// The slider's optional call; an empty slot is a call the delegate does not answer.
struct TopPicLargerCellDelegate
{
    std::function<void()> topPicTap;
};

// An article-list row of paged pictures under the item's title, with page dots for several
// pictures; the title takes the read colour. No list creates it.
class TopPicLargerCell : public PictureSliderCell
{
    Q_OBJECT
public:
    TopPicLargerCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    TopPicLargerCellDelegate delegate() const { return m_delegate; }
    void setDelegate(const TopPicLargerCellDelegate &delegate) { m_delegate = delegate; }

    platform::ScrollView *bigImageScrollView() const { return scrollView(); }
    // The picture view added last; null before any.
    platform::ImageView *bigImageView() const;
    platform::ImageView *titleLabelBackView() const { return titleBand(); }
    platform::Label *titleLable() const { return captionLabel(); }

    // Shows the record at the index of the whole list. With one picture the dots leave the row.
    void setCellData(const QList<TitleEntity> &list, int index);

protected:
    std::function<void()> topPicTap() const override { return m_delegate.topPicTap; }

private:
    TopPicLargerCellDelegate m_delegate;
};
