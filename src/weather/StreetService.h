#pragma once

#include "util/Failure.h"
#include "weather/StreetReply.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The client of the Tencent map web service: the panorama nearest a location and the position
// of an address. Each lookup is a GET without the common request parameters; its reply loses
// its line ends and is read as JSON. It keeps no state; make one per request.
class StreetService
{
public:
    using StreetFound = std::function<void(const StreetReply &panoramaId)>;
    using LocationFound = std::function<void(const StreetPosition &position)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit StreetService(QObject *owner)
        : m_owner(owner)
    {
    }

    // The panorama within 100 metres of "strPoiLocation". Only a location of two decimal numbers
    // joined by a comma is asked for; nothing happens for any other text.
    void requsetStreet(const QVariantMap &params, StreetFound success, Failed failed);
    // The position of "address" in "region".
    //
    // Either lookup ends in one of its steps: failed gets a failed request (no network,
    // time-out, the server's error page) or a reply that is none (a refusal, an empty body, text
    // that does not parse).
    void requsetLocation(const QVariantMap &params, LocationFound success, Failed failed);

    // A latitude and a longitude, each an optionally signed decimal number, joined by a comma.
    static bool isLocation(const QString &text);

    static constexpr double timeOutSeconds = 7.0;

private:
    void get(const QString &address, std::function<void(const QVariant &reply)> success, Failed failed);

    QObject *m_owner;
};
