#pragma once

#include <QString>

#include <optional>

namespace platform {

// A face of a font installed on the system, as fontconfig names it.
struct SystemFont
{
    QString family;
    QString fullName;
    QString postScriptName;
    QString file;
    // The face's place in a font collection (.ttc); 0 for a single font.
    int index = 0;

    // The regular face the system prefers for text in the language (a tag such as "zh-cn");
    // none when no installed font covers the language.
    static std::optional<SystemFont> forLanguage(const QString &language);
};

} // namespace platform
