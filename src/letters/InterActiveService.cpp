/*
 * Turns each operation's dictionary into a form post and routes the answer to one of two
 * callbacks. An operation gets its request from create(), sets the fields and passes it to
 * start(), which attaches both blocks before sending. For typed replies the header's start()
 * template wraps the success step, so that the text goes through Reply::read and
 * PortalReply::handOn first; a matter's page skips this and arrives as plain text. The object
 * itself holds just the owner: the login file and the stored code are read afresh for each request
 * that needs them. The validators and the colour reader at the end work on their own.
 */
#include "letters/InterActiveService.h"

#include "letters/LdxxLocalStorage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/IcuRegex.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrl>

using platform::Values;

const QString InterActiveService::contextPath = QStringLiteral("/zarp3.3.9/interface/transactinfo");
const QString InterActiveService::codeKey = QStringLiteral("code");

InterActiveService::InterActiveService(QObject *owner)
    : m_owner(owner)
{
}

QString InterActiveService::baseUrl()
{
    return ServerAddresses::interaction() + contextPath;
}

// Paths bring their own leading slash, as in "/landed.jsp", because the base ends without one. The
// two-argument arg() fills both places in one pass, so a "%2" inside the base address would not be
// replaced.
QString InterActiveService::requestUrl(const QString &path)
{
    return QStringLiteral("%1%2").arg(baseUrl(), path);
}

QString InterActiveService::digestOf(const QString &text)
{
    // Without this return an empty password would go out as the 32-digit MD5 of no bytes instead
    // of as an empty field.
    if (text.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// With leaves the making of the request to PortalFormPost; Without builds a bare one here, so its
// form mode and its effect on the server have to be set by hand. Either way the request is given
// m_owner.
platform::HttpRequest *InterActiveService::create(const QString &path, Common common, PortalFormPost::Effect effect) const
{
    const QString address = requestUrl(path);
    if (common == Common::With)
        return PortalFormPost::create(address, m_owner, effect);
    auto *request = new platform::HttpRequest(QUrl(address), m_owner);
    request->setPostsForm(true);
    request->setChangesServer(effect == PortalFormPost::Effect::Changes);
    return request;
}

void InterActiveService::start(platform::HttpRequest *request, Success<QString> success, Failed failed)
{
    request->setPostsForm(true);
    request->setTimeOutSeconds(timeOutSeconds);
    // This block copies failed, and the one below moves it away. In the other order the completion
    // block would capture an emptied function and refusals would go unreported.
    request->setCompletionBlock([success = std::move(success), failed](const platform::HttpRequest &reply) {
        // A transfer that completed can still carry a refusal, so this is asked before the text
        // counts as a success. Either step may be an empty function, hence the tests before the
        // calls.
        if (const std::optional<Failure> refusal = PortalFormPost::refusalOf(reply)) {
            if (failed)
                failed(*refusal);
            return;
        }
        if (success)
            success(reply.responseString());
    });
    request->setFailedBlock([failed = std::move(failed)](const platform::HttpRequest &reply) {
        if (failed)
            failed(PortalFormPost::failureOf(reply));
    });
    request->startAsynchronous();
}

void InterActiveService::requestDepartment(const QVariantMap &, Success<DepartmentReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/subObject.jsp"), Common::With, PortalFormPost::Effect::Reads);
    request->setPostValue(QStringLiteral("sysid"), QStringLiteral("1"));
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::sendWriteRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/mailwrite.jsp"), Common::With, PortalFormPost::Effect::Changes);
    request->setPostValue(QStringLiteral("sysid"), QStringLiteral("1"));
    for (const char *key : {"ispublic", "title", "name", "mphone", "email", "content", "filepath", "groupid"}) {
        const QString field = QString::fromLatin1(key);
        request->setPostValue(field, Values::textOf(params, field));
    }
    // The code is taken from the user defaults, so a "code" in params has no effect; with none
    // stored the field goes out empty.
    request->setPostValue(QStringLiteral("code"),
                          platform::UserDefaults::standardUserDefaults().stringForKey(codeKey).value_or(QString()));
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::submitsendFile(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/upfile.jsp"), Common::With, PortalFormPost::Effect::Changes);
    for (const char *key : {"vedioPath", "imagepath"}) {
        const QString field = QString::fromLatin1(key);
        // Unlike the text fields of the other operations, a missing key adds nothing here. A path
        // such as "/tmp/a.png" under "imagepath" is sent under the name "a.png", with the key as
        // its form field.
        if (!params.contains(field))
            continue;
        const QString path = Values::textOf(params, field);
        request->addFile(path, QFileInfo(path).fileName(), QStringLiteral("application/octet-stream"), field);
    }
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::sendThingListRequest(const QVariantMap &params, Success<ThingListReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/getTransactList.jsp"), Common::With, PortalFormPost::Effect::Reads);
    // The key's presence alone decides, so even "isMyThing" set to "0" asks for the user's own
    // matters. With no login to read, both fields go out empty.
    if (params.contains(QStringLiteral("isMyThing"))) {
        // The login file keeps the password's digest as it goes on the wire.
        const QVariantMap login = LdxxLocalStorage().userHavaLogin().value_or(QVariantMap());
        request->setPostValue(QStringLiteral("logid"), Values::textOf(login, QStringLiteral("logid")));
        request->setPostValue(QStringLiteral("pwd"), Values::textOf(login, QStringLiteral("pwd")));
    }
    const QString keyword = Values::textOf(params, QStringLiteral("keyword"));
    // An empty keyword is left out of the form altogether, whereas num and pagenum are sent even
    // when empty.
    if (!StringUtil::isEmpty(keyword, true))
        request->setPostValue(QStringLiteral("keyword"), keyword);
    request->setPostValue(QStringLiteral("sysid"), QStringLiteral("1"));
    request->setPostValue(QStringLiteral("num"), Values::textOf(params, QStringLiteral("num")));
    request->setPostValue(QStringLiteral("pagenum"), Values::textOf(params, QStringLiteral("pagenum")));
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::sendThingContentRequest(const QVariantMap &params, Success<QString> success, Failed failed) const
{
    // Just the exact text "YES" chooses the search by number; "yes" or a missing key falls through
    // to the lookup by id.
    const bool byQuery = Values::textOf(params, QStringLiteral("byQuery")) == QStringLiteral("YES");
    platform::HttpRequest *request =
        create(byQuery ? QStringLiteral("/searchTransact.jsp") : QStringLiteral("/getTransactByid.jsp"), Common::Without,
               PortalFormPost::Effect::Reads);
    if (byQuery) {
        // The number changes its name on the way: "transactno" in the dictionary, "mailnumber" in
        // the form.
        request->setPostValue(QStringLiteral("mailnumber"), Values::textOf(params, QStringLiteral("transactno")));
        request->setPostValue(QStringLiteral("querycode"), Values::textOf(params, QStringLiteral("querycode")));
    } else {
        request->setPostValue(QStringLiteral("transactid"), Values::textOf(params, QStringLiteral("transactid")));
    }
    // For a Success<QString> the plain start() wins over the template, as a non-template function
    // does on an equal match, so no Reply::read is applied to the page.
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::requestLogin(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/landed.jsp"), Common::With, PortalFormPost::Effect::Changes);
    // The dictionary's keys are not the form's: "passWord" goes out as the digest in "pwd", and
    // "userName" as "logid".
    request->setPostValue(QStringLiteral("pwd"), digestOf(Values::textOf(params, QStringLiteral("passWord"))));
    request->setPostValue(QStringLiteral("logid"), Values::textOf(params, QStringLiteral("userName")));
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::sendEvaluationRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/evaluate.jsp"), Common::Without, PortalFormPost::Effect::Changes);
    request->setPostValue(QStringLiteral("sysid"), QStringLiteral("1"));
    // Here the dictionary already uses the form's names, so the number is read from "mailnumber",
    // not from "transactno" as in sendThingContentRequest().
    for (const char *key : {"transactid", "mailnumber", "querycode", "grade"}) {
        const QString field = QString::fromLatin1(key);
        request->setPostValue(field, Values::textOf(params, field));
    }
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::sendPhoneNumberRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const
{
    platform::HttpRequest *request = create(QStringLiteral("/verifycodephone.jsp"), Common::With, PortalFormPost::Effect::Changes);
    const QString phone = Values::textOf(params, QStringLiteral("phone"));
    request->setPostValue(QStringLiteral("phone"), phone);
    // The digest is made from the very text sent as "phone", so a change to how the number is
    // written must reach both fields.
    request->setPostValue(QStringLiteral("strphone"), digestOf(phone));
    start(request, std::move(success), std::move(failed));
}

void InterActiveService::requestTestImage() const
{
}

void InterActiveService::responceTestImage(const QVariantMap &params) const
{
    // Text that does not parse, or is not an object, ends as an empty map, and the notification is
    // still posted; observers have to expect one without entries.
    const QVariant object = JsonUtil::jsonStringToObject(Values::textOf(params, QStringLiteral("json"))).value_or(QVariant());
    platform::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("responceTestImage"), QVariant(object.toMap()));
}

bool InterActiveService::validateEmail(const QString &text)
{
    return IcuRegex::matchesWhole(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"), text);
}

bool InterActiveService::validateMobile(const QString &text)
{
    // Three leading characters and eight digits. The class [^4,\D] shuts out 4 and whatever is not
    // a digit, so 15912345678 passes and 15412345678 does not.
    return IcuRegex::matchesWhole(QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"), text);
}

QColor InterActiveService::alphaColorWithHexString(const QString &text, float alpha)
{
    QString hex = StringUtil::replace(text, QStringLiteral("#"), QString()).trimmed().toUpper();
    if (hex.size() < 6)
        return Qt::transparent;
    if (hex.startsWith(QStringLiteral("0X")))
        hex = hex.mid(2);
    // The length is tested again because the prefix counted in the first test: "0X12AB" has six
    // characters there but four here, and is refused.
    if (hex.size() != 6)
        return Qt::transparent;
    // Each pair is one channel from 0 to 255, scaled to 0 to 1 below: "3366FF" gives 51, 102 and
    // 255, that is 0.2, 0.4 and 1.0.
    const auto pair = [&hex](int at) { return hex.mid(at, 2).toInt(nullptr, 16); };
    const int red = pair(0);
    const int green = pair(2);
    const int blue = pair(4);
    QColor colour;
    colour.setRgbF(float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f, alpha);
    return colour;
}
