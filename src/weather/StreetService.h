#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

// The client of the Tencent map web service: the panorama nearest a location and the position
// of an address. Each lookup is a GET without the common request parameters; its reply loses
// its newlines and is parsed as JSON. It keeps no state; make one per request.
class StreetService
{
public:
    // The parsed reply; nothing when it is not JSON.
    using Success = std::function<void(const std::optional<QVariant> &reply)>;

    // The requests go with the owner, when there is one.
    explicit StreetService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // The panorama within 100 metres of "strPoiLocation". Only a location of two decimal numbers
    // joined by a comma is asked for; nothing happens for any other text. A failed request
    // reaches the block as nothing.
    void requsetStreet(const QVariantMap &params, Success success);
    // The position of "address" in "region". A failed request calls nothing.
    void requsetLocation(const QVariantMap &params, Success success);

    // A latitude and a longitude, each an optionally signed decimal number, joined by a comma.
    static bool isLocation(const QString &text);

    static constexpr double timeOutSeconds = 7.0;

private:
    void get(const QString &address, Success success, bool answerFailure);

    QObject *m_owner;
};
