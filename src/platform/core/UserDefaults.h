#pragma once

#include <QMutex>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Small values kept across launches under string keys, in an XML property list. Every change
// is written at once, so nothing is lost when the process ends without synchronize. Safe to
// use from any thread.
class UserDefaults
{
public:
    // The application's defaults: Library/Preferences/<bundle identifier>.plist in the app home.
    static UserDefaults &standardUserDefaults();
    // Every defaults object read so far forgets its memory and reads its file again.
    static void resetStandardUserDefaults();
    static QString standardPath();

    explicit UserDefaults(const QString &path);

    QString path() const { return m_path; }

    // nil (an invalid QVariant) when the key has no value.
    QVariant objectForKey(const QString &key) const;
    // Text as stored, numbers as their text; nothing for other kinds and for missing keys.
    std::optional<QString> stringForKey(const QString &key) const;
    // Numbers, flags and text read as numbers (text by the device's leading-number rule); 0 when missing.
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    float floatForKey(const QString &key) const;
    // Text is true when, after blanks and an optional sign and zeros, it starts with Y, y, T, t or 1-9.
    bool boolForKey(const QString &key) const;
    QVariantMap dictionaryRepresentation() const;

    // A nil value removes the key. Values that a property list cannot hold (the null marker,
    // arbitrary types) are refused and leave the key as it was.
    bool setObject(const QVariant &value, const QString &key);
    void setInteger(qint64 value, const QString &key);
    void setDouble(double value, const QString &key);
    void setFloat(float value, const QString &key);
    void setBool(bool value, const QString &key);
    void removeObjectForKey(const QString &key);

    // Writes the values to the file; false when it cannot be written.
    bool synchronize();
    // Drops the values in memory and reads the file again.
    void reload();

private:
    bool writeLocked();

    QString m_path;
    mutable QMutex m_mutex;
    QVariantMap m_values;
};

} // namespace platform
