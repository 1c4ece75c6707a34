/*
 * Keeps a footer just below the content of a scroll view and turns an upward drag past the end
 * into one callback. Scrolling and content size changes both move the footer; the start of a drag
 * arms it, and scrolling during that drag may fire it. Loading then blocks further calls until
 * endLoading, and a new drag is needed to arm it again.
 */
#include "platform/ui/LoadMoreControl.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
constexpr double footerIndicatorSide = 20;
const QString idleTitle = QStringLiteral("上拉加载更多");
const QString loadingTitle = QStringLiteral("加载中...");
} // namespace

LoadMoreControl::LoadMoreControl(ScrollView *scrollView, std::function<void()> callback)
    : ViewBase<QWidget>(scrollView)
    , m_scrollView(scrollView)
    , m_callback(std::move(callback))
    , m_indicator(new RefreshIndicator(this))
    , m_title(new Label(this))
{
    ScrollView::pinToScrollView(this);
    m_title->setFont(Font::systemFontOfSize(14));
    m_title->setTextColor(QColor(128, 128, 128));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setText(idleTitle);
    m_indicator->hide();
    QMarginsF inset = scrollView->contentInset();
    // The destructor takes the same height off the inset as it stands then, so changes made by
    // others in between survive.
    inset.setBottom(inset.bottom() + height);
    scrollView->setContentInset(inset);
    connect(scrollView, &ScrollView::didScroll, this, &LoadMoreControl::scrolled);
    connect(scrollView, &ScrollView::contentSizeChanged, this, &LoadMoreControl::follow);
    connect(scrollView, &ScrollView::willBeginDragging, this, [this] {
        m_armed = !m_loading;
        m_dragStartY = m_scrollView->contentOffset().y();
    });
    connect(scrollView, &ScrollView::destroying, this, [this] {
        // Once the pointer is cleared, the destructor and the other methods leave the dying scroll
        // view alone.
        m_scrollView->disconnect(this);
        m_scrollView = nullptr;
    });
    follow();
}

LoadMoreControl::~LoadMoreControl()
{
    if (!m_scrollView)
        return;
    QMarginsF inset = m_scrollView->contentInset();
    inset.setBottom(inset.bottom() - height);
    m_scrollView->setContentInset(inset);
}

void LoadMoreControl::follow()
{
    if (!m_scrollView)
        return;
    const double width = m_scrollView->bounds().width();
    // With content 1000 high scrolled to 900, the footer stands at 100 in the scroll view.
    setFrame(0, m_scrollView->contentSize().height() - m_scrollView->contentOffset().y(), width, height);
    // With nothing listed yet there is nothing to load more of.
    setVisible(hasContent());
    m_title->setFrame(0, 0, width, height);
    m_indicator->setFrame(width / 2 - 60 - footerIndicatorSide, (height - footerIndicatorSide) / 2, footerIndicatorSide, footerIndicatorSide);
}

bool LoadMoreControl::hasContent() const
{
    return m_scrollView && m_scrollView->contentSize().height() > 0;
}

void LoadMoreControl::scrolled()
{
    follow();
    if (!m_scrollView || m_loading || !m_armed || !m_scrollView->isDragging() || !hasContent())
        return;
    const double offset = m_scrollView->contentOffset().y();
    // With content 1000 high, a view 600 high and a footer of 50, loading starts from offset 450,
    // where the visible bottom reaches 1050.
    const double visibleBottom = offset + m_scrollView->bounds().height();
    // Pulling a short list down to refresh also shows the footer; only an upward drag counts.
    if (offset <= m_dragStartY || visibleBottom < m_scrollView->contentSize().height() + height)
        return;
    // The state is complete before the callback runs, so a callback that calls endLoading at once
    // finds loading under way and resets the footer.
    m_armed = false;
    m_loading = true;
    m_title->setText(loadingTitle);
    m_indicator->show();
    m_indicator->startAnimating();
    if (m_callback)
        m_callback();
}

void LoadMoreControl::endLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    m_indicator->stopAnimating();
    m_indicator->hide();
    m_title->setText(idleTitle);
}

} // namespace platform
