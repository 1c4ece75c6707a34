#pragma once

#include "platform/ui/View.h"

#include <QImage>

class QVideoFrame;

namespace platform {

// A video's picture drawn as the view's own content, frame by frame. Being an
// ordinary view, it stacks with its siblings, shows in grabs and lets bars laid over it blend
// with the picture; the framework's video widget draws in a window of its own.
class VideoFrameView : public View
{
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget *parent = nullptr);

    // Draws the frame in place of the one shown; an invalid frame clears the picture.
    void showFrame(const QVideoFrame &frame);
    // The frame shown now; null before the first.
    QImage frame() const { return m_frame; }

protected:
    void paintContent(QPaintEvent *event) override;

private:
    QImage m_frame;
};

} // namespace platform
