// The collection file read into the picture list: which files are taken, and the names
// and descriptions that come out of them.
#include "ripview/picturelist.h"

#include <gtest/gtest.h>

#include <string>

#include "ripview/viewer.h"

using namespace ripview;

namespace {

TEST(ReadCollection, Table) {
    struct Case {
        const char* name;
        std::string file;
        bool valid;
        int count;
        const char* first_name;
        const char* first_description;
    };
    // "!" is the marker of one entry, "$" of two.
    const Case cases[] = {
        {"one entry", "! x\r\nA!\r\nabc!!\r\n", true, 1, "A", "abc"},
        {"a description of two markers is empty", "! x\r\nA!\r\n!!\r\n", true, 1, "A", ""},
        {"a description of a single marker is empty", "! x\r\nA!\r\n!\r\n", true, 1, "A", ""},
        {"a name of a single marker is empty", "! x\r\n!\r\nabc!!\r\n", true, 1, "", "abc"},
        {"a single marker in the second entry", "$ x\r\nA$\r\na$$\r\nB$\r\n$\r\n", true, 2, "A",
         "a"},
        {"an empty description line", "! x\r\nA!\r\n\r\n", false, 0, "", ""},
        {"a description with one marker after text", "! x\r\nA!\r\nd!\r\n", false, 0, "", ""},
        {"an empty name line", "! x\r\n\r\nabc!!\r\n", false, 0, "", ""},
        {"a marker of 30 lists nothing", "\x1e x\r\n", true, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFile f;
        TextFromBytes(f, c.file.data(), c.file.size());
        EXPECT_EQ(ReadCollection(f), c.valid);
        EXPECT_EQ(EntryCount, c.count);
        EXPECT_EQ(Entry(1).Name, c.first_name);
        EXPECT_EQ(Entry(1).Description, c.first_description);
    }
}

}  // namespace
