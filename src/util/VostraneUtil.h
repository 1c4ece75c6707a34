#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

// General helpers beside PentharUtil: network state with the offline alert, simple validators,
// a word count, the Wi-Fi address, HTML clean-up, colours, images by name and the iOS 7 offsets.
class VostraneUtil
{
public:
    // Yes on Wi-Fi or any other route out; otherwise the alert "提示" / "网络连接已断开" / "确定".
    static bool alterNoNetWork();
    // Yes when the internet is reachable; otherwise the untitled alert with "知道了".
    static bool isNetworkOn();
    static bool isNetworkOnNotAlert();
    static bool is3GNetworking();
    static void alertView(const QString &message, const QString &cancelTitle);

    static bool validateEmail(const QString &text);
    static bool validateMobile(const QString &text);
    // Characters from U+0080 count 1, the others (blanks included) half, rounded up.
    static qint64 wordCountToInt(const QString &text);
    // The IPv4 address of "en0", or "error".
    static QString getIPAddress();
    static QString cleanMessyCode(const QString &text);
    static QString cleanMessyCodeExceptHerf(const QString &text);
    static QColor colorWithHexString(const QString &text);
    // {name}.png of the installed resources, read afresh each time; a null image when absent.
    static QImage getImageName(const QString &name);
    // From iOS 7 on, 20 points lower.
    static QRectF compatibleHeight(const QRectF &frame);
    template<typename View>
    static void compatibleHeight(View &view)
    {
        view.setFrame(compatibleHeight(view.frame()));
    }
    static bool isIos7();
};
