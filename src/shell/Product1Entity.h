#pragma once

#include <QString>

#include <optional>

// One item of the home menu, as first.do sends it and DESKTOP keeps it. A key missing from the
// reply (or JSON null) leaves its field absent.
struct Product1Entity
{
    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> type;       // "0" channel, "1" column or interaction entry
    std::optional<QString> coltype;    // compared by integer value: 1 group, 2 list, 3 interaction
    std::optional<QString> hudongtype; // interaction type, compared as exact text
    std::optional<QString> hudongurl;
    std::optional<QString> firstpic;
    std::optional<QString> islogin;
    std::optional<QString> havenew;
    std::optional<QString> orderid;
    std::optional<QString> commontype; // list kind: "3" card list, "2" list with a picture banner
    std::optional<QString> bannerid;

    bool operator==(const Product1Entity &) const = default;
};
