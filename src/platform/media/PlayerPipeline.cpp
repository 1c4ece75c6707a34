#include "platform/media/PlayerPipeline.h"

#include <QByteArray>
#include <QMediaPlayer>
#include <QUrl>
#include <QtGlobal>

namespace {

// libav, there for the phone's video formats, also decodes MP3, into planar samples that the
// backend's audio output turns down, so that a voice never ends: mpg123 decodes MP3 as it did
// before. Set as the program loads, before GStreamer starts and reads it; a ranking of the
// user's own comes after ours and wins.
void preferMpg123()
{
    const QByteArray own = qgetenv("GST_PLUGIN_FEATURE_RANK");
    qputenv("GST_PLUGIN_FEATURE_RANK", QByteArray("mpg123audiodec:SECONDARY") + (own.isEmpty() ? QByteArray() : ',' + own));
}
Q_CONSTRUCTOR_FUNCTION(preferMpg123)

} // namespace

namespace platform::PlayerPipeline {

void release(QMediaPlayer *player)
{
    player->stop();
    player->setSource(QUrl());
}

} // namespace platform::PlayerPipeline
