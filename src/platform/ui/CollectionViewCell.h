#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <QPointer>

namespace platform {

class View;

// The device's collection cell: a content view filling it for the item's views, and a
// background and a selected background view that the cell may set; the selected one shows
// while the item is highlighted or selected.
class CollectionViewCell : public CollectionReusableView
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    View *contentView() const { return m_contentView; }
    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);
    QWidget *selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(QWidget *view);

    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showSelectedLook();

    View *m_contentView;
    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_selectedBackgroundView;
    bool m_highlighted = false;
    bool m_selected = false;
};

} // namespace platform
