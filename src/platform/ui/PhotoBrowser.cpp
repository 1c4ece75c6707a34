#include "platform/ui/PhotoBrowser.h"

#include "platform/core/Screen.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <cmath>

namespace platform {

namespace {
constexpr double spinnerSize = 32;
} // namespace

PhotoBrowser::PhotoBrowser(PhotoBrowserDataSource dataSource, PhotoBrowserDelegate delegate, QObject *parent)
    : ViewController(parent)
    , m_dataSource(std::move(dataSource))
    , m_delegate(std::move(delegate))
{
}

void PhotoBrowser::loadView()
{
    auto *root = new View(QRectF(QPointF(), QSizeF(Screen::size())));
    root->setBackgroundColor(Qt::black);
    root->setClipsToBounds(true);
    setView(root);
}

void PhotoBrowser::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QSizeF size = view()->bounds().size();

    m_pagingScrollView = new ScrollView(QRectF(QPointF(), size));
    m_pagingScrollView->setBackgroundColor(Qt::black);
    m_pagingScrollView->setPagingEnabled(true);
    m_pagingScrollView->setShowsHorizontalScrollIndicator(false);
    m_pagingScrollView->setShowsVerticalScrollIndicator(false);
    ScrollViewDelegate scrolling;
    scrolling.scrollViewDidScroll = [this](ScrollView *) { tilePages(); };
    scrolling.scrollViewDidEndDragging = [this](ScrollView *, bool willDecelerate) {
        if (!willDecelerate)
            settled();
    };
    scrolling.scrollViewDidEndDecelerating = [this](ScrollView *) { settled(); };
    scrolling.scrollViewDidEndScrollingAnimation = [this](ScrollView *) { settled(); };
    m_pagingScrollView->setDelegate(scrolling);
    view()->addSubview(m_pagingScrollView);

    auto *tap = new TapGestureRecognizer(m_pagingScrollView);
    connect(tap, &GestureRecognizer::triggered, this, [this] { tapped(); });

    if (m_dataSource.toolbarViewForSize)
        m_toolbar = m_dataSource.toolbarViewForSize(this, QSizeF(size.width(), toolbarHeight));
    if (m_toolbar) {
        m_toolbar->setFrame(QRectF(0, 0, size.width(), toolbarHeight));
        view()->addSubview(m_toolbar);
    }
    if (m_dataSource.captionViewForSize)
        m_caption = m_dataSource.captionViewForSize(this, QSizeF(size.width(), captionHeight));
    if (m_caption) {
        m_caption->setFrame(QRectF(0, size.height() - captionHeight, size.width(), captionHeight));
        view()->addSubview(m_caption);
    }
    reloadData();
}

void PhotoBrowser::reloadData()
{
    m_photoCount = m_dataSource.numberOfPhotosInPhotoBrowser ? qMax(0, m_dataSource.numberOfPhotosInPhotoBrowser(this)) : 0;
    m_currentIndex = qBound(0, m_currentIndex, qMax(0, m_photoCount - 1));
    m_reportedIndex = -1;
    for (const Page &page : std::as_const(m_pages))
        delete page.view.data();
    m_pages.clear();
    if (isViewLoaded()) {
        layoutPages();
        settled();
    }
}

void PhotoBrowser::layoutPages()
{
    const QSizeF size = m_pagingScrollView->bounds().size();
    m_pagingScrollView->setContentSize(QSizeF(size.width() * m_photoCount, size.height()));
    m_pagingScrollView->setContentOffset(QPointF(size.width() * m_currentIndex, 0));
    tilePages();
}

int PhotoBrowser::pageAtOffset() const
{
    const double width = m_pagingScrollView->bounds().width();
    if (width <= 0)
        return 0;
    return qBound(0, int(std::lround(m_pagingScrollView->contentOffset().x() / width)), qMax(0, m_photoCount - 1));
}

void PhotoBrowser::tilePages()
{
    if (!m_pagingScrollView || m_photoCount == 0)
        return;
    // While a finger moves between two pages both are on screen: keep the neighbours of both.
    const double width = m_pagingScrollView->bounds().width();
    const double position = width > 0 ? m_pagingScrollView->contentOffset().x() / width : 0;
    const int first = qMax(0, int(std::floor(position)) - 1);
    const int last = qMin(m_photoCount - 1, int(std::ceil(position)) + 1);

    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it.key() < first || it.key() > last) {
            delete it->view.data();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    const QSizeF size = m_pagingScrollView->bounds().size();
    for (int index = first; index <= last; ++index) {
        if (m_pages.contains(index))
            continue;
        Page page;
        page.view = new View(QRectF(QPointF(width * index, 0), size));
        page.image = new ImageView(QRectF(QPointF(), size));
        page.image->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        page.view->addSubview(page.image);
        page.spinner = new RefreshIndicator;
        page.spinner->setFrame(QRectF((size.width() - spinnerSize) / 2, (size.height() - spinnerSize) / 2, spinnerSize, spinnerSize));
        page.spinner->setColor(Qt::white);
        page.view->addSubview(page.spinner);
        m_pagingScrollView->addSubview(page.view);
        m_pages.insert(index, page);
        loadPage(index);
    }
}

void PhotoBrowser::loadPage(int index)
{
    const auto found = m_pages.find(index);
    if (found == m_pages.end())
        return;
    Page &page = found.value();
    page.state = PageState::Loading;
    page.spinner->show();
    page.spinner->startAnimating();
    const std::optional<PhotoBrowserPhoto> photo =
        m_dataSource.photoAtIndex ? m_dataSource.photoAtIndex(this, index) : std::nullopt;
    // The page's picture is its owner: a page let go is forgotten by the loader.
    ImageLoader::shared().load(page.image, photo ? photo->url : QUrl(), [this, index](const QImage &image) {
        pictureArrived(index, image);
    });
}

void PhotoBrowser::pictureArrived(int index, const QImage &image)
{
    const auto found = m_pages.find(index);
    if (found == m_pages.end())
        return;
    Page &page = found.value();
    page.spinner->stopAnimating();
    page.spinner->hide();
    if (image.isNull()) {
        page.state = PageState::Failed;
        return;
    }
    page.state = PageState::Loaded;
    page.image->setImage(QPixmap::fromImage(image));
    if (index == m_currentIndex && m_delegate.currentImageDidFinishLoading)
        m_delegate.currentImageDidFinishLoading(this, index);
}

void PhotoBrowser::settled()
{
    if (m_photoCount == 0)
        return;
    m_currentIndex = pageAtOffset();
    tilePages();
    if (m_currentIndex == m_reportedIndex)
        return;
    m_reportedIndex = m_currentIndex;
    if (m_delegate.didChangeToPage)
        m_delegate.didChangeToPage(this, m_currentIndex);
    if (isPageLoaded(m_currentIndex) && m_delegate.currentImageDidFinishLoading)
        m_delegate.currentImageDidFinishLoading(this, m_currentIndex);
}

void PhotoBrowser::tapped()
{
    if (didPageFail(m_currentIndex) && m_delegate.supportReload && m_delegate.supportReload(this)) {
        loadPage(m_currentIndex);
        return;
    }
    setBarsHidden(!m_barsHidden, true);
}

void PhotoBrowser::setBarsHidden(bool hidden, bool animated)
{
    m_barsHidden = hidden;
    for (View *container : {m_toolbar.data(), m_caption.data()}) {
        if (!container)
            continue;
        ViewAnimation::finishAll(container);
        if (!hidden)
            container->show();
        // A hidden container takes no touches.
        QPointer<View> guard(container);
        ViewAnimation::fade(container, hidden ? 0.0 : 1.0, animated ? barFadeSeconds : 0.0, [this, guard, hidden](bool finished) {
            if (guard && finished && hidden && m_barsHidden)
                guard->hide();
        });
    }
}

ImageView *PhotoBrowser::imageViewForPage(int index) const
{
    const auto found = m_pages.constFind(index);
    return found == m_pages.constEnd() ? nullptr : found->image.data();
}

bool PhotoBrowser::isPageLoaded(int index) const
{
    const auto found = m_pages.constFind(index);
    return found != m_pages.constEnd() && found->state == PageState::Loaded;
}

bool PhotoBrowser::didPageFail(int index) const
{
    const auto found = m_pages.constFind(index);
    return found != m_pages.constEnd() && found->state == PageState::Failed;
}

} // namespace platform
