#pragma once

#include <QString>

namespace platform {

// What is handed to a social platform. image is the path of a local picture file, or empty.
struct ShareContent
{
    enum class MediaType { Text, Image, News };

    QString content;
    QString defaultContent;
    QString image;
    QString title;
    QString url;
    QString description;
    MediaType mediaType = MediaType::Text;
};

} // namespace platform
