#pragma once

#include "columns/TopicEntity.h"

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace platform {
class ImageView;
class Label;
class PageControl;
class ScrollView;
}

// The slider's optional call; an empty slot is a call the delegate does not answer.
struct scrollPicCellDelegate
{
    std::function<void()> topPicTap;
};

// A topic row of paged pictures under the topic's name, with page dots for several pictures.
class scrollPicCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    scrollPicCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    scrollPicCellDelegate delegate() const { return m_delegate; }
    void setDelegate(const scrollPicCellDelegate &delegate) { m_delegate = delegate; }

    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::PageControl *pageControl() const { return m_pageControl; }
    platform::Label *captionLabel() const { return m_captionLabel; }
    QList<platform::ImageView *> pictures() const;

    void setCellData(const QList<TopicEntity> &dataList, int index);
    void handleSingleTapFrom();

    static const QString identifier;

private:
    void scrollViewDidScroll();

    scrollPicCellDelegate m_delegate;
    platform::ScrollView *m_scrollView;
    platform::PageControl *m_pageControl;
    platform::Label *m_captionLabel;
    QList<QPointer<platform::ImageView>> m_pictures;
};
