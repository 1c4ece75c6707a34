#pragma once

#include "platform/ui/View.h"

#include <QImage>

class QVideoSink;

namespace platform {

// A video's picture drawn as the view's own content, frame by frame from its sink. Being an
// ordinary view, it stacks with its siblings, shows in grabs and lets bars laid over it blend
// with the picture; the framework's video widget draws in a window of its own.
class VideoFrameView : public View
{
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget *parent = nullptr);

    // Where the player sends its frames.
    QVideoSink *videoSink() const { return m_sink; }
    // The frame shown now; null before the first.
    QImage frame() const { return m_frame; }

protected:
    void paintContent(QPaintEvent *event) override;

private:
    QVideoSink *m_sink;
    QImage m_frame;
};

} // namespace platform
