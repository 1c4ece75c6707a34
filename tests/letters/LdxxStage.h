#pragma once

#include "SideMenuStage.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"

#include <QJsonDocument>
#include <QJsonObject>

// A device window whose navigation holds a plain screen, the letters' screens pushed above it,
// and what the interaction server of the test's portal keeps, read as a script outside the
// client would.
struct LdxxStage : SideMenuStage
{
    explicit LdxxStage(TestHarness &harness)
        : SideMenuStage(harness)
    {
    }

    bool waitForAlert(const QString &message) const
    {
        return Touch::waitFor([&] {
            const QList<platform::AlertView *> shown = alerts();
            return std::any_of(shown.cbegin(), shown.cend(), [&](platform::AlertView *alert) { return alert->message() == message; });
        }, 8000);
    }

    // The visible button of the title (a bar's title may read the same).
    // Waits until none of the screen's requests is on its way (a request is its owner's child).
    static bool settled(QObject *owner)
    {
        return Touch::waitFor([owner] { return owner->findChildren<platform::HttpRequest *>().isEmpty(); }, 10000);
    }

    static platform::Button *button(QWidget *view, const QString &title)
    {
        for (platform::Button *button : ViewQuery::allOf<platform::Button>(view)) {
            if (button->currentTitle() == title)
                return button;
        }
        return nullptr;
    }

    // Built from its own text: the tests' file-scope paths are made before other files' constants.
    static QString path(const QString &name) { return QStringLiteral("/zarp3.3.9/interface/transactinfo") + name; }

    // The code the interaction server last sent to the number; empty when none.
    QString sentCode(const QString &phone) const
    {
        PostedRequest request;
        request.path = QStringLiteral("/__test__/interaction/code");
        request.fields = {{QStringLiteral("phone"), phone}};
        return QJsonDocument::fromJson(harness.portal().replyFor(request).body).object().value(QStringLiteral("code")).toString();
    }

    // Makes the interaction route answer the body as it is.
    void answerWith(const QString &name, const QByteArray &body, const QByteArray &type = "application/json;charset=UTF-8") const
    {
        harness.portal().addRoute(path(name), [body, type](const PostedRequest &) { return RouteReply{200, body, type, {}}; });
    }

    static void storeCode(const QString &code) { platform::UserDefaults::standardUserDefaults().setObject(code, InterActiveService::codeKey); }

    // Signs in to the module as the sample account would have.
    static bool writeLogin(const QVariantMap &login)
    {
        return platform::PropertyList::write(LdxxLocalStorage().userHavaLoginPath(), login);
    }
};
