#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

// The device's page dots: one per page, the current one in its own colour. A tap left or right
// of the centre moves one page that way and sends valueChanged.
class PageControl : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    explicit PageControl(const QRectF &frame, QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    QColor pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const QColor &color);

    static constexpr double dotSize = 7;
    static constexpr double dotSpacing = 9;

signals:
    void valueChanged(int currentPage);

protected:
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_tint = QColor(255, 255, 255, 128);
    QColor m_currentTint = Qt::white;
};

} // namespace platform
