#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

class CollectionView;

// A view that a collection view makes from a registered class and hands out again by reuse
// identifier: the base of cells and of section headers.
class CollectionReusableView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit CollectionReusableView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called before the view is handed out again for another place.
    virtual void prepareForReuse() {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Places the view's parts for its current size.
    virtual void layoutSubviews() {}

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
};

} // namespace platform
