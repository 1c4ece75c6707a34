#pragma once

#include <QString>
#include <QUrl>

// The application's registrations with the outside services and where those services answer.
// Each is a setting (key in the comment) whose default is the registered value; the shell
// hands them to the platform's clients. None of them may be logged.
class ServiceKeys
{
public:
    static QString shareAppKey();             // "share-app-key"
    static QString sinaWeiboAppKey();         // "sina-weibo-app-key"
    static QString sinaWeiboAppSecret();      // "sina-weibo-app-secret"
    static QString sinaWeiboRedirectUri();    // "sina-weibo-redirect-uri", default: portal + callback page
    static QString tencentWeiboAppKey();      // "tencent-weibo-app-key"
    static QString tencentWeiboAppSecret();   // "tencent-weibo-app-secret"
    static QString tencentWeiboRedirectUri(); // "tencent-weibo-redirect-uri", default empty
    static QString qzoneAppKey();             // "qzone-app-key"
    static QString qzoneAppSecret();          // "qzone-app-secret"
    static QString qqAppId();                 // "qq-app-id", the QQ callback name
    static QString weChatAppId();             // "wechat-app-id"
    static QString usageReportAppKey();       // "usage-report-app-key"
    static quint32 pushAccessId();            // "push-access-id"
    static QString pushAppKey();              // "push-app-key"

    // Where the sign-in and share stand-in and the push server answer; both default to the portal.
    static QUrl shareServerUrl();             // "share-url"
    static QUrl pushServerUrl();              // "push-url"
};
