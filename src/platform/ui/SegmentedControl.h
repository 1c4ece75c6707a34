#pragma once

#include "platform/ui/ViewBase.h"

#include <QStringList>

namespace platform {

// The device's segmented control: titled segments side by side, one selected; a tap selects a
// segment and sends valueChanged.
class SegmentedControl : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    static constexpr int noSegment = -1;

    explicit SegmentedControl(const QStringList &items, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_items.size()); }
    QString titleForSegmentAtIndex(int index) const { return m_items.value(index); }
    int selectedSegmentIndex() const { return m_selected; }
    // From code: no valueChanged, as on the device.
    void setSelectedSegmentIndex(int index);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QRectF segmentFrame(int index) const;

signals:
    void valueChanged(int selectedSegmentIndex);

protected:
    void paintContent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList m_items;
    int m_selected = noSegment;
    QColor m_tint = QColor(0, 122, 255);
};

} // namespace platform
