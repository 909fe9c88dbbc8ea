// 8.3 names, aliases and wildcards.
#include "platform/dos/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using pc::dos_names::assign_dos_names;
using pc::dos_names::fits_83;
using pc::dos_names::wildcard_match;

// A name fits with one to eight characters, at most one dot and, after that dot, one to three
// more. ABCDEFGH.ABC is the longest that passes; a ninth character, a fourth in the extension or a
// dot with nothing after it fails. Case does not matter, and a byte above 7Fh is accepted.
TEST(DosNames, WhatFits83) {
    struct Case {
        const char* name;
        bool fits;
    };
    const Case cases[] = {
        {"LOGO.ANS", true}, {"logo.ans", true},      {"ABCDEFGH.ABC", true}, {"README", true},
        {"A~1", true},      {"ABCDEFGHI", false},    {"ABC.ABCD", false},    {"A.B.C", false},
        {".hidden", false}, {"my file.txt", false},  {"NAME.", false},       {"a+b.txt", false},
        {"", false},        {"\x82t\x82.txt", true},
    };
    for (const Case& c : cases) EXPECT_EQ(fits_83(c.name), c.fits) << c.name;
}

// The DOS name of every host name, computed from the folder's names in the order given
// and in the reverse order: the result must not depend on it.
std::map<std::string, std::string> names_both_ways(std::vector<std::string> hosts) {
    // Keyed by host name, not by position, because the reversal below moves every name to another
    // index. Two equal host names would share one entry, so the lists passed in must hold distinct
    // names.
    std::map<std::string, std::string> forward;
    std::vector<std::string> dos = assign_dos_names(hosts);
    for (size_t i = 0; i < hosts.size(); ++i) forward[hosts[i]] = dos[i];
    std::reverse(hosts.begin(), hosts.end());
    dos = assign_dos_names(hosts);
    for (size_t i = 0; i < hosts.size(); ++i)
        EXPECT_EQ(forward[hosts[i]], dos[i]) << "order changed the name of " << hosts[i];
    return forward;
}

// A name that loses something gets up to six characters of its base, a tilde and a number, counted
// in byte order of the host names. So verylongname.ans takes ~1 although verylongother.ans is
// listed first. Foo.txt comes before foo.txt because capitals sort lower. Folding an accent is no
// loss, so that name gets no number, while a base with nothing left becomes the bare ~1.
TEST(DosNames, AliasesAreStableAndDistinct) {
    struct Case {
        const char* what;
        std::vector<std::string> hosts;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"a fitting name is upper-cased", {"logo.ans"}, {{"logo.ans", "LOGO.ANS"}}},
        {"common prefix: numbered in byte order",
         {"verylongother.ans", "verylongname.ans"},
         {{"verylongname.ans", "VERYLO~1.ANS"}, {"verylongother.ans", "VERYLO~2.ANS"}}},
        {"an alias that is a real name is skipped",
         {"verylongname.ans", "VERYLO~1.ANS"},
         {{"VERYLO~1.ANS", "VERYLO~1.ANS"}, {"verylongname.ans", "VERYLO~2.ANS"}}},
        {"a leading dot, spaces and several dots",
         {".bashrc", "my file.txt", "archive.tar.gz"},
         {{".bashrc", "BASHRC~1"},
          {"my file.txt", "MYFILE~1.TXT"},
          {"archive.tar.gz", "ARCHIV~1.GZ"}}},
        {"a long extension keeps three characters",
         {"index.html"},
         {{"index.html", "INDEX~1.HTM"}}},
        {"names folding to one: the upper-case one keeps it",
         {"Foo.txt", "FOO.TXT", "foo.txt"},
         {{"FOO.TXT", "FOO.TXT"}, {"Foo.txt", "FOO~1.TXT"}, {"foo.txt", "FOO~2.TXT"}}},
        {"accented letters fold as DOS folds them",
         {"caf\xc3\xa9.txt"},
         {{"caf\xc3\xa9.txt", "CAFE.TXT"}}},
        {"characters code page 437 lacks are left out",
         {"\xe6\x97\xa5\xe6\x9c\xac.txt"},
         {{"\xe6\x97\xa5\xe6\x9c\xac.txt", "~1.TXT"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names_both_ways(c.hosts), c.expected);
    }
}

// The base stays within eight characters: numbers 1 to 9 take two with the tilde and leave six,
// LONGNA~9, but ~10 takes three and leaves five, LONGN~10.
TEST(DosNames, TenthAliasShortensThePrefix) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 10; ++i) hosts.push_back("longname" + std::to_string(i) + ".txt");
    auto names = names_both_ways(hosts);
    EXPECT_EQ(names["longname0.txt"], "LONGNA~1.TXT");
    EXPECT_EQ(names["longname8.txt"], "LONGNA~9.TXT");
    EXPECT_EQ(names["longname9.txt"], "LONGN~10.TXT");
}

// Base and extension are matched apart. A star fills the rest of its part, so what follows it
// there is ignored and *AB.TXT matches XY.TXT. A question mark also matches past the end of a
// part, as in LOGO?.ANS. A pattern without a dot asks for an empty extension, so a lone star finds
// README but not LOGO.ANS.
TEST(DosNames, WildcardsMatchAsDosDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.ANS", "LOGO.ANS", true},
        {"*.ans", "LOGO.ANS", true},
        {"*.BIN", "LOGO.ANS", false},
        {"*.*", "README", true},
        {"*.*", "LOGO.ANS", true},
        {"*", "README", true},
        {"*", "LOGO.ANS", false},
        {"?OGO.ANS", "LOGO.ANS", true},
        {"LOGO?.ANS", "LOGO.ANS", true},
        {"L*.A*", "LOGO.ANS", true},
        {"LOGO.AN", "LOGO.ANS", false},
        {"LOG", "LOGO", false},
        {"LOGO.ANS", "LOGO.ANS", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.RIP", "..", false},
        {"*AB.TXT", "XY.TXT", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
