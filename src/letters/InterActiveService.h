#pragma once

#include "letters/DepartmentReply.h"
#include "letters/InterActiveReply.h"
#include "letters/ThingListReply.h"
#include "util/Failure.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace platform {
class HttpRequest;
}

// The whole client of the interaction server: each operation posts one form to
// <interaction server>/zarp3.3.9/interface/transactinfo<path> with a 7-second time-out and hands
// its reply, read once, to the success step; a transfer that fails (no connection, time-out,
// dropped), the server's error page (a status of 500 or above), an empty body, an "errorCode"
// reply and one that does not read reach the failure step. What files or changes something (the letter, its files, a grade, the login, an
// SMS code) is sent at most once. A key the dictionary lacks
// still sends its field, empty. Digests are lower-case hexadecimal MD5 of the UTF-8 text, and an
// empty text has none (the field goes out empty). The requests are the owner's: neither step runs
// once it is gone.
class InterActiveService
{
public:
    template<typename Reply>
    using Success = std::function<void(const Reply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr double timeOutSeconds = 7.0;
    static const QString contextPath;

    explicit InterActiveService(QObject *owner);

    // subObject.jsp: the departments; the dictionary is not read.
    void requestDepartment(const QVariantMap &params, Success<DepartmentReply> success, Failed failed) const;
    // mailwrite.jsp: the letter, with the code of the last phone verification from the user defaults.
    void sendWriteRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const;
    // upfile.jsp: the files under "vedioPath" and "imagepath", each when the key is there.
    void submitsendFile(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const;
    // getTransactList.jsp: a page of matters; with "isMyThing" the module login's own.
    void sendThingListRequest(const QVariantMap &params, Success<ThingListReply> success, Failed failed) const;
    // searchTransact.jsp by acceptance number and query code when "byQuery" is "YES", else
    // getTransactByid.jsp by id. The reply is the matter's page, handed on as it came.
    void sendThingContentRequest(const QVariantMap &params, Success<QString> success, Failed failed) const;
    // landed.jsp: the module login.
    void requestLogin(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const;
    // evaluate.jsp: a grade for a handled matter.
    void sendEvaluationRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const;
    // verifycodephone.jsp: an SMS code to the phone.
    void sendPhoneNumberRequest(const QVariantMap &params, Success<InterActiveReply> success, Failed failed) const;

    // The captcha picture's request; the server has none, so it sends nothing.
    void requestTestImage() const;
    // Posts "responceTestImage" with the object of the JSON text under "json" as a dictionary.
    void responceTestImage(const QVariantMap &params) const;

    static bool validateEmail(const QString &text);
    static bool validateMobile(const QString &text);
    // "#" removed, trimmed, upper-cased and "0X" dropped, six hexadecimal digits give the colour;
    // anything else the clear colour.
    static QColor alphaColorWithHexString(const QString &text, float alpha);

    // The base address and the address of a path on it.
    static QString baseUrl();
    static QString requestUrl(const QString &path);
    // The MD5 digest, empty for an empty text.
    static QString digestOf(const QString &text);
    // The user-defaults key of the last verification's code.
    static const QString codeKey;

private:
    enum class Common { With, Without };
    platform::HttpRequest *create(const QString &path, Common common, PortalFormPost::Effect effect) const;
    static void start(platform::HttpRequest *request, Success<QString> success, Failed failed);
    template<typename Reply>
    static void start(platform::HttpRequest *request, Success<Reply> success, Failed failed)
    {
        start(
            request,
            [success = std::move(success), failed](const QString &replyText) {
                PortalReply::handOn(Reply::read(replyText), success, failed);
            },
            failed);
    }

    QObject *m_owner;
};
