#include "platform/ui/RefreshControl.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/ScrollView.h"

#include <QEvent>

namespace platform {

namespace {
constexpr double indicatorSide = 24;
}

RefreshControl::RefreshControl(QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_indicator(new RefreshIndicator(this))
    , m_title(new Label(this))
{
    ScrollView::pinToScrollView(this);
    m_title->setFont(Font::systemFontOfSize(12));
    m_title->setTextColor(QColor(128, 128, 128));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->hide();
    if (auto *scrollView = qobject_cast<ScrollView *>(parent))
        attach(scrollView);
}

bool RefreshControl::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        attach(qobject_cast<ScrollView *>(parentWidget()));
    return ViewBase<QWidget>::event(event);
}

void RefreshControl::attach(ScrollView *scrollView)
{
    if (m_scrollView == scrollView)
        return;
    if (m_scrollView) {
        setRoomOpen(false);
        m_scrollView->disconnect(this);
    }
    m_scrollView = scrollView;
    if (!scrollView)
        return;
    connect(scrollView, &ScrollView::didScroll, this, &RefreshControl::pulled);
    connect(scrollView, &ScrollView::willBeginDragging, this, [this] { m_armed = !m_refreshing; });
    connect(scrollView, &ScrollView::contentSizeChanged, this, &RefreshControl::follow);
    connect(scrollView, &ScrollView::destroying, this, [this] {
        m_scrollView->disconnect(this);
        m_scrollView = nullptr;
        m_roomOpen = false;
    });
    lower();
    follow();
}

QColor RefreshControl::tintColor() const
{
    return m_indicator->color();
}

void RefreshControl::setTintColor(const QColor &color)
{
    m_indicator->setColor(color);
    m_title->setTextColor(color);
}

QString RefreshControl::attributedTitle() const
{
    return m_title->text();
}

void RefreshControl::setAttributedTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    follow();
}

void RefreshControl::follow()
{
    if (!m_scrollView)
        return;
    // Always just above the content's top edge, across the scroll view.
    const double width = m_scrollView->bounds().width();
    setFrame(0, -m_scrollView->contentOffset().y() - height, width, height);
    const double top = m_title->isHidden() ? (height - indicatorSide) / 2 : 8;
    m_indicator->setFrame((width - indicatorSide) / 2, top, indicatorSide, indicatorSide);
    m_title->setFrame(0, top + indicatorSide + 4, width, 18);
}

void RefreshControl::pulled()
{
    follow();
    if (!m_scrollView || m_refreshing)
        return;
    const double pull = -m_scrollView->contentOffset().y();
    m_indicator->setProgress(pull / threshold);
    if (!m_armed || !m_scrollView->isDragging() || pull < threshold)
        return;
    m_armed = false;
    beginRefreshing();
    emit valueChanged();
}

void RefreshControl::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_indicator->startAnimating();
    setRoomOpen(true);
}

void RefreshControl::endRefreshing()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    m_indicator->stopAnimating();
    m_indicator->setProgress(0);
    setRoomOpen(false);
}

void RefreshControl::setRoomOpen(bool open)
{
    if (!m_scrollView || m_roomOpen == open)
        return;
    m_roomOpen = open;
    QMarginsF inset = m_scrollView->contentInset();
    inset.setTop(inset.top() + (open ? height : -height));
    m_scrollView->setContentInset(inset);
    if (open || m_scrollView->isDragging())
        return;
    const QPointF offset = m_scrollView->contentOffset();
    if (offset.y() < m_scrollView->minimumContentOffset().y())
        m_scrollView->setContentOffset(QPointF(offset.x(), m_scrollView->minimumContentOffset().y()), true);
}

} // namespace platform
