#include "util/ReplyObject.h"

#include "platform/core/Values.h"

#include <algorithm>
#include <cmath>

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Times in milliseconds arrive as whole numbers beyond the shortest form's digits.
QString numberText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
    }
    return platform::Values::text(value).value_or(QString());
}

bool isAllowedControl(QChar character, ReplyObject::Kind kind)
{
    return kind == ReplyObject::Kind::LongText
           && (character == QLatin1Char('\t') || character == QLatin1Char('\n') || character == QLatin1Char('\r'));
}

// Whether a text has no control character but, where its kind allows, tab, line feed and
// carriage return.
bool isClean(const QString &text, ReplyObject::Kind kind)
{
    return std::none_of(text.cbegin(), text.cend(), [kind](QChar character) {
        return character.category() == QChar::Other_Control && !isAllowedControl(character, kind);
    });
}

} // namespace

ReplyObject::ReplyObject(const QVariant &value)
    : ReplyObject(value, std::make_shared<State>())
{
}

ReplyObject::ReplyObject(const QVariant &value, std::shared_ptr<State> state)
    : m_fields(value.toMap())
    , m_state(std::move(state))
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        m_state->spoiledBy = QStringLiteral("<not an object>");
}

QList<ReplyObject> ReplyObject::itemsOf(const QVariantList &array)
{
    QList<ReplyObject> items;
    items.reserve(array.size());
    for (const QVariant &element : array)
        items.append(ReplyObject(element));
    return items;
}

std::optional<QString> ReplyObject::read(QAnyStringView key, Kind kind) const
{
    const QVariant value = m_fields.value(key.toString());
    if (platform::Values::isNilOrNull(value))
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (isClean(text, kind))
            return text;
    } else if (isNumber(value) && std::isfinite(value.toDouble())) {
        const QString text = numberText(value);
        m_fields.insert(key.toString(), text);
        return text;
    }
    spoil(key);
    return std::nullopt;
}

std::optional<QString> ReplyObject::required(QAnyStringView key, Kind kind) const
{
    std::optional<QString> value = read(key, kind);
    if (!value)
        spoil(key);
    return value;
}

bool ReplyObject::holds(std::initializer_list<Field> shape) const
{
    for (const Field &field : shape)
        read(QAnyStringView(field.key), field.kind);
    return isWhole();
}

bool ReplyObject::holdsEvery(Kind kind, const QStringList &except) const
{
    // Reading a number writes its text into the fields: the keys are taken first.
    const QStringList keys = m_fields.keys();
    for (const QString &key : keys) {
        if (!except.contains(key))
            read(key, kind);
    }
    return isWhole();
}

std::optional<QVariant> ReplyObject::ofType(QAnyStringView key, int type) const
{
    const QVariant value = m_fields.value(key.toString());
    if (platform::Values::isNilOrNull(value))
        return std::nullopt;
    if (value.metaType().id() != type) {
        spoil(key);
        return std::nullopt;
    }
    return value;
}

std::optional<ReplyObject> ReplyObject::object(QAnyStringView key) const
{
    const std::optional<QVariant> value = ofType(key, QMetaType::QVariantMap);
    return value ? std::optional(ReplyObject(*value, m_state)) : std::nullopt;
}

std::optional<QList<ReplyObject>> ReplyObject::items(QAnyStringView key) const
{
    const std::optional<QVariant> value = ofType(key, QMetaType::QVariantList);
    return value ? std::optional(itemsOf(value->toList())) : std::nullopt;
}

std::optional<QStringList> ReplyObject::texts(QAnyStringView key, Kind kind) const
{
    const std::optional<QVariant> value = ofType(key, QMetaType::QVariantList);
    if (!value)
        return std::nullopt;
    QStringList texts;
    // Each element is read as the field of an object of its own, by the same rule.
    for (const QVariant &element : value->toList()) {
        const ReplyObject holder(QVariantMap{{QStringLiteral("element"), element}});
        texts.append(holder.read("element", kind).value_or(QString()));
        if (!holder.isWhole())
            spoil(key);
    }
    return texts;
}

bool ReplyObject::isNull(QAnyStringView key) const
{
    return platform::Values::isNullMarker(m_fields.value(key.toString()));
}

bool ReplyObject::contains(QAnyStringView key) const
{
    return m_fields.contains(key.toString());
}

void ReplyObject::spoil(QAnyStringView key) const
{
    if (!m_state->spoiledBy)
        m_state->spoiledBy = key.toString();
}
