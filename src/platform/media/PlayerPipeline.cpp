#include "platform/media/PlayerPipeline.h"

#include <QMediaPlayer>
#include <QUrl>

namespace platform::PlayerPipeline {

void release(QMediaPlayer *player)
{
    player->stop();
    player->setSource(QUrl());
}

} // namespace platform::PlayerPipeline
