#include "util/VostraneUtil.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "util/CommonUtil.h"
#include "util/IcuRegex.h"
#include "util/StringUtil.h"

#include <QNetworkInterface>

using platform::Reachability;

namespace {
void showAlert(const QString &title, const QString &message, const QString &cancelTitle, const QStringList &others = {})
{
    auto *alert = new platform::AlertView(title, message, cancelTitle, others);
    alert->show();
    if (!alert->parent())
        alert->deleteLater();
}

const QString messyCodePattern = QStringLiteral(
    "(&nbsp;|&nbs\u2026|&n\u2026|&|&gt;|&ldquo;|ldquo;|&middot;|&bull;|bull;|&\u2026?|&\u2026?;|&\u2026sp;|&\u2026p;|\u2026p;|&nb\u2026|"
    "&\u2026|&\u2026bsp;|amp;|&rdquo;|rdquo;|&ldqu\u2026uo;|&quot;|quot;|\u2026quo;|&mdash;|mdash;|&lt;|&hellip;|hellip;|"
    "&middot;|middot;|&lsquo;|&rsquo;|&#160;|&#160;|&amp;#160;|&#160;|&amp;amp;#160|&#160|&amp;#160|&#160|&amp;lt;!--|-->|\t|\u3000)");
} // namespace

bool VostraneUtil::alterNoNetWork()
{
    Reachability &reachability = Reachability::shared();
    if (reachability.isReachableViaWiFi() || reachability.isReachable())
        return true;
    showAlert(QStringLiteral("提示"), QStringLiteral("网络连接已断开"), QStringLiteral("确定"));
    return false;
}

bool VostraneUtil::isNetworkOn()
{
    if (isNetworkOnNotAlert())
        return true;
    showAlert(QString(), QStringLiteral("网络连接已断开"), QString(), {QStringLiteral("知道了")});
    return false;
}

bool VostraneUtil::isNetworkOnNotAlert()
{
    return Reachability::shared().isReachable();
}

bool VostraneUtil::is3GNetworking()
{
    return Reachability::shared().isReachableViaWWAN();
}

void VostraneUtil::alertView(const QString &message, const QString &cancelTitle)
{
    showAlert(QStringLiteral("提示"), message, cancelTitle);
}

bool VostraneUtil::validateEmail(const QString &text)
{
    return !text.isNull() && IcuRegex::matchesWhole(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"), text);
}

bool VostraneUtil::validateMobile(const QString &text)
{
    return !text.isNull() && IcuRegex::matchesWhole(QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"), text);
}

qint64 VostraneUtil::wordCountToInt(const QString &text)
{
    qint64 wide = 0;
    qint64 narrow = 0;
    qint64 blanks = 0;
    for (const QChar unit : text) {
        if (unit == QLatin1Char(' ') || unit == QLatin1Char('\t'))
            ++blanks;
        else if (unit.unicode() >= 128)
            ++wide;
        else
            ++narrow;
    }
    if (wide == 0 && narrow == 0)
        return 0;
    return wide + (narrow + blanks + 1) / 2;
}

QString VostraneUtil::getIPAddress()
{
    QString address = QStringLiteral("error");
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.name() != QStringLiteral("en0"))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                address = entry.ip().toString();
        }
    }
    return address;
}

QString VostraneUtil::cleanMessyCode(const QString &text)
{
    if (StringUtil::isEmpty(text, true))
        return text;
    const QString lineEnds = IcuRegex::replaceAll(text, QStringLiteral("<(br|BR|/p|/P) *[^>]*>"), QStringLiteral("\n"));
    return IcuRegex::replaceAll(lineEnds, messyCodePattern, QString());
}

QString VostraneUtil::cleanMessyCodeExceptHerf(const QString &text)
{
    return cleanMessyCode(text);
}

QColor VostraneUtil::colorWithHexString(const QString &text)
{
    return CommonUtil::colorWithHexString(text);
}

QImage VostraneUtil::getImageName(const QString &name)
{
    const QString path = platform::Bundle::pathForResource(name, QStringLiteral("png"));
    return path.isEmpty() ? QImage() : QImage(path);
}

QRectF VostraneUtil::compatibleHeight(const QRectF &frame)
{
    return isIos7() ? frame.translated(0, 20) : frame;
}

bool VostraneUtil::isIos7()
{
    return platform::Device::currentDevice().systemVersionNumber() >= 7.0;
}
