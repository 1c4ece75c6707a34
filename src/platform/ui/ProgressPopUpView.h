#pragma once

#include "platform/ui/ViewBase.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

#include <functional>

namespace platform {

class ProgressPopUpView;

// Where the pop-up's text comes from: asked again on every change of the progress. Without an
// answer the pop-up shows the progress as a percentage.
struct ProgressPopUpViewDataSource
{
    std::function<QString(ProgressPopUpView *view, float progress)> stringForProgress;
};

// A horizontal progress bar (0 to 1) with a pop-up bubble over the end of the bar: the bubble's
// text comes from the data source and its colour, and the bar's, move along the given colours
// as the progress goes from 0 to 1. The bubble lies above the bar in the bar's superview.
class ProgressPopUpView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit ProgressPopUpView(const QRectF &frame, QWidget *parent = nullptr);
    ~ProgressPopUpView() override;

    float progress() const { return m_progress; }
    // Kept between 0 and 1.
    void setProgress(float progress);
    void setDataSource(ProgressPopUpViewDataSource dataSource);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setPopUpViewAnimatedColors(const QList<QColor> &colors);
    QList<QColor> popUpViewAnimatedColors() const { return m_colors; }

    void showPopUpViewAnimated(bool animated);
    void hidePopUpViewAnimated(bool animated);
    bool isPopUpShown() const { return m_shown; }
    QString popUpText() const { return m_text; }
    QColor popUpColor() const;
    // The bubble's frame in the superview's coordinates; empty while it is hidden.
    QRectF popUpFrame() const;

    static constexpr double popUpGap = 4;

protected:
    void paintContent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    class Bubble;
    void refreshText();
    void placeBubble();

    float m_progress = 0;
    ProgressPopUpViewDataSource m_dataSource;
    QFont m_font;
    QColor m_textColor = Qt::white;
    QList<QColor> m_colors;
    QString m_text;
    bool m_shown = false;
    QPointer<Bubble> m_bubble;
};

} // namespace platform
