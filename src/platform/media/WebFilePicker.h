#pragma once

#include "platform/ui/WebView.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

// What a web page's file field opens, as on the device: a sheet offering the camera and the
// photo library, then the image picker, over the window that holds the page, in Chinese. The
// photos or videos on offer follow what the field accepts. A picked picture goes to the page as a
// JPEG file of its own under the app home's tmp folder, a picked movie as the picker's copy
// there; nothing is written anywhere else.
class WebFilePicker
{
public:
    // Makes it what every web view's file fields open.
    static void install();
    static void choose(QWidget *view, const WebView::FileRequest &request, std::function<void(const QStringList &files)> chosen);

    static QString libraryTitle() { return QStringLiteral("照片图库"); }
    static QString cancelTitle() { return QStringLiteral("取消"); }
    // The camera takes a picture when the field accepts pictures, else it records a movie.
    static QString cameraTitle(bool pictures) { return pictures ? QStringLiteral("拍照") : QStringLiteral("录像"); }
};

} // namespace platform
