/*
 * Holds the audio category and active flag of one process-wide session, stored by setters that
 * report success and undone by reset().
 */
#include "platform/media/AudioSession.h"

namespace platform {

AudioSession &AudioSession::sharedInstance()
{
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(Category category)
{
    m_category = category;
    return true;
}

bool AudioSession::setActive(bool active)
{
    m_active = active;
    return true;
}

void AudioSession::reset()
{
    m_category = Category::SoloAmbient;
    m_active = false;
}

} // namespace platform
