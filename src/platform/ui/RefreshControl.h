#pragma once

#include "platform/ui/ViewBase.h"

#include <QPointer>

namespace platform {

class Label;
class RefreshIndicator;
class ScrollView;

// The device's pull-to-refresh control. Added to a scroll view (a table, a collection), it
// sits above the content; pulling the content down past the threshold while dragging sends
// valueChanged once and keeps the control open, spinning, until endRefreshing(). It fires
// again only on a later drag after the end.
class RefreshControl : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit RefreshControl(QWidget *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    // Opens the control as if pulled, without telling anyone.
    void beginRefreshing();
    void endRefreshing();

    QColor tintColor() const;
    void setTintColor(const QColor &color);
    QString attributedTitle() const;
    void setAttributedTitle(const QString &title);

    static constexpr double height = 60;
    // How far the content must come down before the control fires.
    static constexpr double threshold = 80;

signals:
    void valueChanged();

protected:
    bool event(QEvent *event) override;

private:
    void attach(ScrollView *scrollView);
    void follow();
    void pulled();
    void setRoomOpen(bool open);

    QPointer<ScrollView> m_scrollView;
    RefreshIndicator *m_indicator;
    Label *m_title;
    bool m_refreshing = false;
    bool m_armed = true;
    bool m_roomOpen = false;
};

} // namespace platform
