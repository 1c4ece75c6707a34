#pragma once

#include "platform/ui/ScrollView.h"

namespace platform {

// What tables and collection views share in asking their data source: nothing is asked until
// the view is first laid out or looked into, and a new data source or delegate means asking
// again.
class IndexedScrollView : public ScrollView
{
    Q_OBJECT
public:
    using ScrollView::ScrollView;

    // Forgets every view on screen and asks the data source and the delegate again.
    void reloadData();

protected:
    // Runs already marked loaded, so that laying out what it asked for goes ahead.
    virtual void reload() = 0;

    bool isLoaded() const { return m_loaded; }
    // The next look into the view asks again.
    void setNeedsReload() { m_loaded = false; }
    // As setNeedsReload(), and a view on screen asks by itself soon after.
    void reloadWhenLaidOut();
    void ensureLoaded();
    // Content that shrank under the offset pulls it back, unless a finger holds the view.
    void clampOffset();

    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
};

} // namespace platform
