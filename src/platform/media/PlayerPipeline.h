#pragma once

class QMediaPlayer;

namespace platform {

// What every QMediaPlayer of ours needs around the GStreamer backend.
namespace PlayerPipeline {

// Stops the player and takes its decoder out of the pipeline while the player is still whole:
// left to the player's destruction, the backend drops the decoder's pads after the player is
// gone, and their removal calls into the freed player. Its signals are the caller's to cut.
void release(QMediaPlayer *player);

} // namespace PlayerPipeline

} // namespace platform
