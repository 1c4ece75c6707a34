#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {

class ImageView;
class PhotoBrowser;
class RefreshIndicator;
class View;

// One picture of the browser, by its address; the browser loads it through the shared image
// loader, which caches it.
struct PhotoBrowserPhoto
{
    QUrl url;

    bool operator==(const PhotoBrowserPhoto &) const = default;
};

// What the browser asks of its screen. The two containers are made by the screen at the size
// the browser asks for, once each when the browser's view is built; a question nobody answers
// gets no photos or no container.
struct PhotoBrowserDataSource
{
    std::function<int(PhotoBrowser *)> numberOfPhotosInPhotoBrowser;
    // None for an index the screen has no photo for.
    std::function<std::optional<PhotoBrowserPhoto>(PhotoBrowser *, int index)> photoAtIndex;
    // Laid along the top of the pictures.
    std::function<View *(PhotoBrowser *, const QSizeF &size)> toolbarViewForSize;
    // Laid along the bottom of the pictures.
    std::function<View *(PhotoBrowser *, const QSizeF &size)> captionViewForSize;
};

// What the browser tells its screen. Each call is optional: an empty slot is not answered.
struct PhotoBrowserDelegate
{
    // The page on screen: the first one once the view is built, then each page a swipe comes
    // to rest on.
    std::function<void(PhotoBrowser *, int index)> didChangeToPage;
    std::function<void(PhotoBrowser *, int index)> currentImageDidFinishLoading;
    // Yes: a tap on a page whose picture could not be loaded loads it again.
    std::function<bool(PhotoBrowser *)> supportReload;
};

// A full-screen browser of remote pictures, one page each, swiped sideways over a black
// ground. The screen's two containers lie over the pictures (a bar at the top, a caption at
// the bottom); a tap on a picture hides them or shows them again. Only the page on screen and
// its neighbours are kept and loaded.
class PhotoBrowser : public ViewController
{
    Q_OBJECT
public:
    PhotoBrowser(PhotoBrowserDataSource dataSource, PhotoBrowserDelegate delegate, QObject *parent = nullptr);

    // The first page to show; set before the view is built.
    void setInitialPageIndex(int index) { m_currentIndex = index; }
    int currentIndex() const { return m_currentIndex; }
    int photoCount() const { return m_photoCount; }
    // Asks the data source again and shows the current page anew.
    void reloadData();

    bool barsHidden() const { return m_barsHidden; }
    void setBarsHidden(bool hidden, bool animated);

    ScrollView *pagingScrollView() const { return m_pagingScrollView; }
    // The picture of a page that is kept now; null for one that is not.
    ImageView *imageViewForPage(int index) const;
    // Whether the picture of a kept page is loaded, or failed to load.
    bool isPageLoaded(int index) const;
    bool didPageFail(int index) const;

    static constexpr double toolbarHeight = 64;
    static constexpr double captionHeight = 120;
    static constexpr double barFadeSeconds = 0.25;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    enum class PageState { Loading, Loaded, Failed };
    struct Page
    {
        QPointer<View> view;
        QPointer<ImageView> image;
        QPointer<RefreshIndicator> spinner;
        PageState state = PageState::Loading;
    };

    void layoutPages();
    void tilePages();
    void loadPage(int index);
    void pictureArrived(int index, const QImage &image);
    void settled();
    void tapped();
    int pageAtOffset() const;

    PhotoBrowserDataSource m_dataSource;
    PhotoBrowserDelegate m_delegate;
    QPointer<ScrollView> m_pagingScrollView;
    QPointer<View> m_toolbar;
    QPointer<View> m_caption;
    QMap<int, Page> m_pages;
    int m_photoCount = 0;
    int m_currentIndex = 0;
    // The page last reported, so a swipe that comes back to it says nothing.
    int m_reportedIndex = -1;
    bool m_barsHidden = false;
};

} // namespace platform
