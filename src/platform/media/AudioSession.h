#pragma once

namespace platform {

// The device's shared audio session. The desktop mixes every stream, so the category and the
// activation only route nothing: they are kept so that a test can see what a screen asked for,
// and asking never fails, as the screens ignore its errors anyway.
class AudioSession
{
public:
    enum class Category { SoloAmbient, Playback, PlayAndRecord };

    static AudioSession &sharedInstance();

    Category category() const { return m_category; }
    bool setCategory(Category category);
    bool isActive() const { return m_active; }
    bool setActive(bool active);
    // Back to the state of a launch, for tests.
    void reset();

private:
    AudioSession() = default;

    Category m_category = Category::SoloAmbient;
    bool m_active = false;
};

} // namespace platform
