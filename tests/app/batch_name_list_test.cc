// Tests of the names read from a --files-from list.
#include "app/batch_name_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace morva {
namespace {

// A list handed out a few bytes at a time, so names are cut between reads.
class DribbleReader final : public ByteReader {
 public:
  explicit DribbleReader(std::string data) : data_(std::move(data)) {}
  size_t Read(char* buffer, size_t size) override {
    // The smallest of the room in the buffer, the bytes left and 3, so "A.V5\n" comes as "A.V" and
    // then "5\n". Once everything is handed out it is 0, the end of the list; position_ never
    // passes the size, so the subtraction cannot wrap.
    const size_t n = std::min({size, data_.size() - position_, size_t{3}});
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string data_;
  size_t position_ = 0;
};

// Names are compared by their host spelling, which keeps a yen sign apart from a backslash.
std::vector<std::string> Hosts(const std::vector<FileName>& names) {
  std::vector<std::string> hosts;
  for (const FileName& name : names) hosts.push_back(name.Host());
  return hosts;
}

TEST(BatchNameListTest, NamesByLineOrByNul) {
  struct Case {
    const char* what;
    std::string list;
    bool null;
    std::vector<std::string> names;
  };
  // Lists holding NULs are built with an explicit length, since a plain literal would end at its
  // first NUL: "A\nB.V5\0C.V5\0" is 6 + 1 + 4 + 1 = 12 bytes.
  const Case cases[] = {
      {"lines", "A.V5\nsub dir/B.V5\n", false, {"A.V5", "sub dir/B.V5"}},
      {"empty lines skipped, no last line end", "\nA.V5\n\n\nB\n\nC", false, {"A.V5", "B", "C"}},
      {"a CR stays in the name", "A.V5\r\n", false, {"A.V5\r"}},
      {"NUL-ended, a line end inside",
       std::string("A\nB.V5\0C.V5\0", 12),
       true,
       {"A\nB.V5", "C.V5"}},
      {"NUL-ended, empty names skipped", std::string("\0\0A\0", 4), true, {"A"}},
      {"host spellings, a yen sign stays", "\xC2\xA5.V5\n", false, {"\xC2\xA5.V5"}},
      {"an empty list", "", false, {}},
  };
  for (const Case& c : cases) {
    DribbleReader list(c.list);
    // A name already present shows that the list is appended to the vector and does not replace
    // it.
    std::vector<FileName> names{FileName::FromSjis("FIRST")};
    EXPECT_EQ(ReadNameList(list, "the list", c.null, names), "") << c.what;
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front().Host(), "FIRST") << c.what;  // the operands come first
    names.erase(names.begin());
    EXPECT_EQ(Hosts(names), c.names) << c.what;
  }
}

TEST(BatchNameListTest, RefusedNamesSayWhere) {
  const std::string longest(kMaxListedNameBytes, 'x');
  struct Case {
    std::string list;
    bool null;
    std::string message;
  };
  const Case cases[] = {
      {"A\n\n" + longest + "x\nB\n", false, "line 3 of the list is longer than 4095 bytes"},
      {"A\n" + longest + "x" + longest, false, "line 2 of the list is longer than 4095 bytes"},
      {std::string("A\0", 2) + longest + "xx", true,
       "name 2 of the list is longer than 4095 bytes"},
      {"A\n\xFF\xFE\n", false, "the plot file name on line 2 of the list is no UTF-8 text"},
      {"A\n\xF0\x9F\x98\x80.V5\n", false,
       "the plot file name on line 2 of the list has a character without a Shift-JIS form"},
  };
  for (const Case& c : cases) {
    DribbleReader list(c.list);
    std::vector<FileName> names;
    EXPECT_EQ(ReadNameList(list, "the list", c.null, names), c.message);
  }
  // The longest name is taken.
  DribbleReader list(longest + "\n");
  // The line end does not count towards the limit: this list is one byte longer than its name.
  std::vector<FileName> names;
  EXPECT_EQ(ReadNameList(list, "the list", false, names), "");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].Host(), longest);
}

}  // namespace
}  // namespace morva
