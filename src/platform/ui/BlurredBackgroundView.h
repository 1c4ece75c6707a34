#pragma once

#include "platform/ui/ViewBase.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace platform {

class ScrollView;

// A picture filling the view, with a blurred copy over it whose opacity follows how far a
// scroll view has moved up (clear at rest, fully blurred half a view height up), under an
// optional glass tint. The copy is made once per picture.
class BlurredBackgroundView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    BlurredBackgroundView(const QRectF &frame, const QPixmap &image, bool glassEffect, QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QImage blurredImage() const { return m_blurred; }
    // Follows the vertical offset of that scroll view; none stops following.
    void setScrollView(ScrollView *scrollView);
    // The blurred copy's opacity now.
    double blurAlpha() const { return m_blurAlpha; }
    bool hasGlassEffect() const { return m_glassEffect; }

    static QColor glassTint();

protected:
    void paintContent(QPaintEvent *event) override;

private:
    void follow();
    static QImage blurred(const QImage &image);

    QPixmap m_image;
    QImage m_blurred;
    QPointer<ScrollView> m_scrollView;
    QMetaObject::Connection m_following;
    double m_blurAlpha = 0;
    bool m_glassEffect;
};

} // namespace platform
