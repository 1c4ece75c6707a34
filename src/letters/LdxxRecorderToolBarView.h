#pragma once

#include "platform/ui/View.h"

#include <QString>

#include <optional>

namespace platform {
class Button;
class ImageView;
}

// The recorder's bar along the bottom of the screen: back on the left, record in the middle,
// confirm on the right, each made only when its picture is named.
class LdxxRecorderToolBarView : public platform::View
{
    Q_OBJECT
public:
    using Name = std::optional<QString>;

    // The first picture is not used.
    LdxxRecorderToolBarView(const Name &imageName, const Name &backName, const Name &midBg, const Name &rightBg,
                            QWidget *parent = nullptr);

    platform::ImageView *background() const { return m_background; }
    platform::Button *backButton() const { return m_backButton; }
    platform::Button *recorderButton() const { return m_recorderButton; }
    platform::Button *playButton() const { return m_playButton; }

    static constexpr double height = 50;

private:
    platform::Button *makeButton(const Name &image, double x);

    platform::ImageView *m_background = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Button *m_recorderButton = nullptr;
    platform::Button *m_playButton = nullptr;
};
