#pragma once

#include "platform/ui/ViewBase.h"

#include <QPointer>

#include <functional>

namespace platform {

class Label;
class RefreshIndicator;
class ScrollView;

// The load-more footer of a list: it lies below the content of its scroll view, which gains
// room to show it. When the user drags the content up until the footer is wholly in view, the
// callback runs once and the footer shows that it is loading until the screen calls
// endLoading(); a later drag can fire it again. It shows only once the list has content.
class LoadMoreControl : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    LoadMoreControl(ScrollView *scrollView, std::function<void()> callback);
    ~LoadMoreControl() override;

    bool isLoading() const { return m_loading; }
    void endLoading();

    static constexpr double height = 50;

private:
    void follow();
    void scrolled();
    bool hasContent() const;

    QPointer<ScrollView> m_scrollView;
    std::function<void()> m_callback;
    RefreshIndicator *m_indicator;
    Label *m_title;
    double m_dragStartY = 0;
    bool m_loading = false;
    bool m_armed = false;
};

} // namespace platform
