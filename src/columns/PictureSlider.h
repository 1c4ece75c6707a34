#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace platform {
class ScrollView;
}

// What the paged picture strips share: the strip itself and the picture each page shows.
class PictureSlider
{
public:
    // Pages a picture at a time, without bounce or scroll bars, and reports every move.
    static void setUp(platform::ScrollView *scrollView, std::function<void()> didScroll);
    // The first address of the comma-separated list; the whole text when it does not split.
    static QString firstPicture(const std::optional<QString> &strInfoPic);
};
