#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <optional>

// One object of a portal reply, read by the types its reply gives its fields: the typed check
// every reply goes through before anything of it is stored or shown. Each read takes one field;
// a field of another type spoils the object, and its reader then drops that item or refuses the
// whole reply. A missing key and a JSON null are an absent field.
//
// A nested object read through object() is part of its holder: spoiling it spoils the holder.
// The objects of an array are items of their own, each whole or spoiled by itself.
class ReplyObject
{
public:
    enum class Kind {
        // A JSON string free of control characters, or a JSON number taken as its decimal text,
        // as a portal's serializer may write an id, an order or a flag: true or false, an object
        // or an array is not text, and a NUL or an escape would cut the cache's text or draw as
        // a box.
        Text,
        // Text that may run over lines (an article body, a reply, a comment): tab, line feed and
        // carriage return are kept, every other control character spoils.
        LongText,
    };
    struct Field
    {
        const char *key;
        Kind kind;
    };

    // A value that is no JSON object is spoiled from the start and has no fields.
    explicit ReplyObject(const QVariant &value);
    // Each element of an array as an item of its own.
    static QList<ReplyObject> itemsOf(const QVariantList &array);

    std::optional<QString> read(QAnyStringView key, Kind kind) const;
    std::optional<QString> text(QAnyStringView key) const { return read(key, Kind::Text); }
    std::optional<QString> longText(QAnyStringView key) const { return read(key, Kind::LongText); }
    // A field the reply must carry: missing or null spoils as well.
    std::optional<QString> required(QAnyStringView key, Kind kind = Kind::Text) const;
    // Reads every field of a shape, for a reader that hands the object on as it came; true when
    // the object is still whole.
    bool holds(std::initializer_list<Field> shape) const;
    // Reads every field but the ones named, for a flat record whose every field a screen may
    // show; true when the object is still whole.
    bool holdsEvery(Kind kind, const QStringList &except = {}) const;
    // The nested object under the key; nothing when it is absent. Anything but an object spoils.
    std::optional<ReplyObject> object(QAnyStringView key) const;
    // The items of the array under the key; nothing when it is absent. Anything but an array spoils.
    std::optional<QList<ReplyObject>> items(QAnyStringView key) const;
    // The texts of the array under the key; nothing when it is absent. An element of another
    // kind spoils.
    std::optional<QStringList> texts(QAnyStringView key, Kind kind = Kind::Text) const;
    // Whether the key holds JSON null, which a few fields read as a value of their own.
    bool isNull(QAnyStringView key) const;
    // Whether the key is there at all, null included.
    bool contains(QAnyStringView key) const;

    // Marks the object spoiled by a field its reader checked itself (items that are part of it).
    void spoil(QAnyStringView key) const;
    // Whether every field read so far had its type; the key of the first that had not.
    bool isWhole() const { return !m_state->spoiledBy; }
    QString spoiledBy() const { return m_state->spoiledBy.value_or(QString()); }
    // The object as it came, each number read as text in its text, for a reader that hands it
    // on once it has held its shape.
    const QVariantMap &fields() const { return m_fields; }

private:
    struct State
    {
        std::optional<QString> spoiledBy;
    };
    ReplyObject(const QVariant &value, std::shared_ptr<State> state);
    // The value under the key when it has the type; nothing when it is absent or null, and the
    // object spoiled when it has another.
    std::optional<QVariant> ofType(QAnyStringView key, int type) const;

    // A number read as text is kept as its text, so that what is handed on is what was read.
    mutable QVariantMap m_fields;
    std::shared_ptr<State> m_state;
};
