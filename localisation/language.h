#pragma once

// A language by the number the settings keep: 1 English, 2 Russian, 3 Lithuanian. Another number may be
// stored too; it is kept as it is, and no text is shown in it.
namespace localisation {

class Language {
public:
    constexpr Language() = default;
    constexpr explicit Language(int number) : number_(number) {}

    constexpr int number() const { return number_; }
    constexpr bool isKnown() const { return number_ >= 1 && number_ <= 3; }
    // The place in the language list (0 to 2); -1 for an unknown language.
    constexpr int listIndex() const { return isKnown() ? number_ - 1 : -1; }
    static constexpr Language atListIndex(int index) { return Language(index + 1); }
    // The code page of a text file in the language that has no byte-order mark and is not UTF-8.
    constexpr const char* legacyCodePage() const
    {
        return number_ == 2 ? "windows-1251" : number_ == 3 ? "windows-1257" : "windows-1252";
    }

    friend constexpr bool operator==(Language, Language) = default;

private:
    int number_ = 0;
};

inline constexpr Language english{1};
inline constexpr Language russian{2};
inline constexpr Language lithuanian{3};

}  // namespace localisation
