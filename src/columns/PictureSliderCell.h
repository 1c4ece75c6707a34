#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace platform {
class ImageView;
class Label;
class PageControl;
class ScrollView;
}

// What the picture-slider rows share: a paging strip of full-width pictures 220 high that
// answers a single tap, page dots, and a one-line white title on a band across the pictures'
// foot, on a clear cell.
class PictureSliderCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    PictureSliderCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~PictureSliderCell() override;

    platform::ScrollView *scrollView() const { return m_scrollView; }
    // Out of the cell, and never shown again, once the row has taken it away.
    platform::PageControl *pageControl() const { return m_pageControl; }
    platform::ImageView *titleBand() const { return m_titleBand; }
    platform::Label *captionLabel() const { return m_captionLabel; }
    // The pictures shown, in page order.
    QList<platform::ImageView *> pictures() const;

    // The single tap on the pictures: the delegate's topPicTap when it answers it.
    void handleSingleTapFrom();

    static constexpr double sliderHeight = 220;

protected:
    // The delegate's topPicTap; empty when the delegate does not answer it.
    virtual std::function<void()> topPicTap() const = 0;
    void removePictures();
    // A page per address, taken unchanged and shown with the placeholder until it loads; the
    // strip's content is as wide as the pages.
    void showPictures(const QStringList &addresses);
    // The dots show the pages, their bounds 16 points a page wide and 16 high around their centre.
    void showPages(int count);
    // Takes the dots out of the row for good.
    void removePageControl();

private:
    void scrollViewDidScroll();

    platform::ScrollView *m_scrollView;
    platform::PageControl *m_pageControl;
    platform::ImageView *m_titleBand;
    platform::Label *m_captionLabel;
    QList<QPointer<platform::ImageView>> m_pictures;
};
