/*
 * Checks when two names of one run count as the same file and clash because at least one of them
 * is written. The tests fill a MemoryFileSystem with files and aliases, turn names into RunFile
 * entries through its identities, and pass those to the collision searches. A whole list goes to
 * FindCollision, while FindCollisionWith compares a single entry with the ones before it. The
 * remaining tests cover names that reach no file and the settings file, which joins the list only
 * under its exact, existing name.
 */
#include "platform/run_file_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/memory_file_system.h"

namespace morva {
namespace {

// A file of the run as the memory file system resolves `name`.
RunFile Listed(MemoryFileSystem& files, const char* name, bool written) {
  // The identity is taken at this call, so a test has to fill files and aliases before it lists a
  // name.
  return RunFile{name, name, FileName(), files.Identify(name), written};
}

TEST(RunFileListTest, FindsTheFirstFileThatIsOneWithAnEarlierOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> files;  // name, written
    const char* earlier;                              // nullptr: no collision
    const char* later;
  };
  // The later entry decides which collision comes first: in the last case entry 2 clashes with
  // entry 1 before entry 3 clashes with entry 0. Where several earlier entries match, the nearest
  // is expected, so A.V5 written at entry 2 is reported against LINK.V5 at entry 1.
  const Case cases[] = {
      {"reads only", {{"A.V5", false}, {"A.V5", false}}, nullptr, nullptr},
      {"other files", {{"A.V5", false}, {"A.GRA", true}, {"B.GRA", true}}, nullptr, nullptr},
      {"written over a read", {{"A.V5", false}, {"A.V5", true}}, "A.V5", "A.V5"},
      {"read after written",
       {{"A.GRA", true}, {"B.V5", false}, {"A.GRA", false}},
       "A.GRA",
       "A.GRA"},
      {"written twice", {{"A.GRA", true}, {"LINK.GRA", true}}, "A.GRA", "LINK.GRA"},
      {"the last read is named",
       {{"A.V5", false}, {"LINK.V5", false}, {"A.V5", true}},
       "LINK.V5",
       "A.V5"},
      {"an existing file by a link", {{"A.V5", false}, {"LINK.V5", true}}, "A.V5", "LINK.V5"},
      {"a new file in another letter case",
       {{"NEW.GRA", true}, {"new.gra", true}},
       "NEW.GRA",
       "new.gra"},
      {"the first collision in order",
       {{"A.V5", false}, {"B.GRA", true}, {"B.GRA", true}, {"A.V5", true}},
       "B.GRA",
       "B.GRA"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    // NEW.GRA and B.GRA are not created, so their cases match names that have no file yet.
    files.files["A.V5"] = "L\r\n";
    files.files["B.V5"] = "L\r\n";
    files.files["A.GRA"] = "";
    files.aliases["LINK.V5"] = "A.V5";
    files.aliases["LINK.GRA"] = "A.GRA";
    std::vector<RunFile> list;
    for (const auto& [name, written] : c.files) list.push_back(Listed(files, name, written));
    // The result points into the list, so the list must stay unchanged while the result is used.
    const std::optional<FileCollision> found = FindCollision(list);
    if (c.earlier == nullptr) {
      EXPECT_FALSE(found.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_EQ(found->earlier->label, c.earlier) << c.what;
    EXPECT_EQ(found->later->label, c.later) << c.what;
    // The check of one file against the others agrees.
    const std::vector<RunFile> before(list.cbegin(), list.cbegin() + (found->later - list.data()));
    EXPECT_NE(FindCollisionWith(before, *found->later), nullptr) << c.what;
  }
}

TEST(RunFileListTest, OneFileAgainstTheListIsFoundOnlyWhereOneIsWritten) {
  MemoryFileSystem files;
  files.files["A.V5"] = "L\r\n";
  files.aliases["LINK.V5"] = "A.V5";
  const std::vector<RunFile> list = {Listed(files, "B.GRA", true), Listed(files, "A.V5", false)};
  // Both entries reach A.V5, but neither is written, so sharing the file is harmless.
  EXPECT_EQ(FindCollisionWith(list, Listed(files, "LINK.V5", false)), nullptr);
  const RunFile* found = FindCollisionWith(list, Listed(files, "LINK.V5", true));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->label, "A.V5");
  // The written side may also be the listed one: the candidate only reads, and it matches a file
  // that does not exist yet in another letter case.
  EXPECT_EQ(FindCollisionWith(list, Listed(files, "b.gra", false))->label, "B.GRA");
}

TEST(RunFileListTest, ARefusedOrEmptyNameReachesNoFile) {
  MemoryFileSystem files;
  files.files["A.V5"] = "L\r\n";
  EXPECT_FALSE(ReachedFile(files, FileName()).has_value());
  EXPECT_FALSE(ReachedFile(files, FileName::LeftOut("A.V5")).has_value());
  ASSERT_TRUE(ReachedFile(files, "A.V5").has_value());
  // What a refused name stands for elsewhere: nothing, not "a missing file".
  const std::vector<RunFile> list = {RunFile{"X", "X", FileName(), FileIdentity{}, true}};
  // Two default identities are equal field by field and both entries are written, yet they must
  // not count as one file.
  EXPECT_EQ(FindCollisionWith(list, RunFile{"Y", "Y", FileName(), FileIdentity{}, true}), nullptr);
  EXPECT_FALSE(FindCollision(std::vector<RunFile>{list[0], list[0]}).has_value());
}

TEST(RunFileListTest, TheSettingsFileCountsOnlyWhereItExists) {
  struct Case {
    FileName name;
    bool listed;
  };
  const Case cases[] = {{"MORVA.INI", true},
                        {"morva.ini", false},  // no letter-case fallback here
                        {"NONE.INI", false},
                        {FileName(), false},
                        {FileName::LeftOut("MORVA.INI"), false}};
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["MORVA.INI"] = "";
    std::vector<RunFile> list;
    AddSettingsFile(files, c.name, "settings", list);
    // Stops the test on a wrong size, because the checks below read list[0].
    ASSERT_EQ(list.size(), c.listed ? 1u : 0u) << c.name.Host();
    if (c.listed) {
      // Listed as a read, so it can clash only with an entry that is written.
      EXPECT_FALSE(list[0].written);
      EXPECT_EQ(list[0].label, "settings");
      EXPECT_EQ(list[0].identity.kind, FileKind::kRegular);
    }
  }
}

}  // namespace
}  // namespace morva
