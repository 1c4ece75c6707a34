#include "platform/ui/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {
struct PatternRelease
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

QString patternText(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}
} // namespace

std::optional<SystemFont> SystemFont::forLanguage(const QString &language)
{
    const QByteArray tag = language.toUtf8();
    const auto *lang = reinterpret_cast<const FcChar8 *>(tag.constData());
    Pattern wanted(FcPatternCreate());
    FcLangSet *languages = FcLangSetCreate();
    FcLangSetAdd(languages, lang);
    FcPatternAddLangSet(wanted.get(), FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
    if (!match || result != FcResultMatch)
        return std::nullopt;
    // The best match is whatever font comes nearest; it counts only when it covers the language.
    FcLangSet *covered = nullptr;
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch || FcLangSetHasLang(covered, lang) != FcLangEqual)
        return std::nullopt;

    SystemFont font;
    font.family = patternText(match.get(), FC_FAMILY);
    font.fullName = patternText(match.get(), FC_FULLNAME);
    font.postScriptName = patternText(match.get(), FC_POSTSCRIPT_NAME);
    font.file = patternText(match.get(), FC_FILE);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
    if (font.family.isEmpty() || font.file.isEmpty())
        return std::nullopt;
    return font;
}

} // namespace platform
