/*
 * Checks db::JetCollation's three entry points against fixed cases. compare orders texts while
 * ignoring case and accents, but keeps ñ apart from n. key builds a u32string that is equal to
 * another exactly when compare gives 0, and whose search finds another key as a substring. like
 * matches % or * for any run, _ or ? for one character, # for a digit, and bracketed sets with !
 * for negation.
 */
#include "platform/db/JetCollation.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Only the sign of the result is checked, never its size.
int cmp(const char* a, const char* b) { return db::JetCollation::compare(a, b); }

TEST(JetCollation, SpanishOrderWithoutCaseOrAccents)
{
    // Each text sorts after the one before it.
    const char* ordered[] = {"", " a", "1", "9", "a", "alonso", "Álvarez", "b", "Nunez", "Nuñez", "Ñúñez", "o", "z"};
    // Each neighbouring pair is checked both ways. For example, " a" before "1" before "a" puts a
    // space first and digits before letters, and "Nunez" before "Nuñez" puts ñ after n.
    for (std::size_t i = 1; i < std::size(ordered); ++i) {
        EXPECT_LT(cmp(ordered[i - 1], ordered[i]), 0) << ordered[i - 1] << " < " << ordered[i];
        EXPECT_GT(cmp(ordered[i], ordered[i - 1]), 0) << ordered[i] << " > " << ordered[i - 1];
    }
}

TEST(JetCollation, EqualIgnoringCaseAndAccents)
{
    const std::pair<const char*, const char*> equal[] = {
        {"ALVAREZ", "álvarez"}, {"Muñoz", "MUÑOZ"}, {"camion", "CAMIÓN"}, {"pingüino", "PINGUINO"}, {"Ç", "c"}};
    for (const auto& [a, b] : equal)
        EXPECT_EQ(cmp(a, b), 0) << a << " = " << b;
    EXPECT_NE(cmp("Muñoz", "Munoz"), 0);
    // The trailing space counts, so compare does not trim.
    EXPECT_NE(cmp("abc", "abc "), 0);
}

TEST(JetCollation, KeysAreEqualAndHoldEachOtherAsTheCollationCompares)
{
    using db::JetCollation;
    EXPECT_EQ(JetCollation::key("Ávila"), JetCollation::key("AVILA"));
    EXPECT_NE(JetCollation::key("Muñoz"), JetCollation::key("Munoz"));
    EXPECT_NE(JetCollation::key("Santa María de Ávila").find(JetCollation::key("maria de avi")), std::u32string::npos);
    // ñ stays apart from n in keys as well, so "pena" is not found inside "Peñaranda".
    EXPECT_EQ(JetCollation::key("Peñaranda").find(JetCollation::key("pena")), std::u32string::npos);
    // The double loop ties key equality to compare on 49 pairs, mixing case, accents, ñ, the empty
    // text and a digit.
    for (const char* a : {"", "a", "Álvarez", "alonso", "Nuñez", "Nunez", "9"})
        for (const char* b : {"", "A", "alvarez", "Alonso", "NUÑEZ", "nunez", "z"})
            EXPECT_EQ(JetCollation::key(a) == JetCollation::key(b), JetCollation::compare(a, b) == 0) << a << " " << b;
}

TEST(JetCollation, InvalidUtf8StillOrders)
{
    // The text ends on a lone lead byte. compare must still tell it from "a" and find it equal to
    // itself.
    const std::string bad("a\xC3", 2);
    EXPECT_NE(db::JetCollation::compare(bad, "a"), 0);
    EXPECT_EQ(db::JetCollation::compare(bad, bad), 0);
}

struct LikeCase {
    const char* pattern;
    const char* text;
    bool match;
};

TEST(JetCollation, LikeWithJetAndAnsiWildcards)
{
    // "%aab%" against "aab" needs the % to match empty, and "a%b%c" against "aXXbYY" fails because
    // no c follows.
    const LikeCase cases[] = {
        {"%gar%", "Edgar", true},        {"*gar*", "EDGAR", true},      {"%gar%", "Edgr", false},
        {"_dgar", "Edgar", true},        {"?dgar", "edgar", true},      {"?dgar", "dgar", false},
        {"%2005%", "20050102", true},    {"Pe#a", "Pe3a", true},        {"Pe#a", "Pepa", false},
        {"[a-c]x", "Bx", true},          {"[!a-c]x", "bx", false},      {"[*]", "*", true},
        {"%jose%", "María José", true},  {"%ñ%", "Nuñez", true},        {"%ñ%", "Nunez", false},
        {"", "", true},                  {"%", "", true},               {"a%b%c", "aXXbYYc", true},
        {"a%b%c", "aXXbYY", false},
        // Letters with "%" at either end, or none, as a filter writes them.
        {"gar%", "García", true},        {"gar%", "Edgar", false},      {"%CIA", "García", true},
        {"%cia", "Garcías", false},      {"garcia", "GARCÍA", true},    {"garcia", "García ", false},
        {"%%aab%%", "aaab", true},       {"%aab%", "aab", true},        {"%aab%", "aa", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::JetCollation::like(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

} // namespace
