/*
 * Saves and loads small records through RecordJson and checks both the text on disk and what comes
 * back. Each record type lists its members once in a Fields template, which serves the writer and
 * the reader alike; polymorphic entries reach theirs through the virtual JsonFields. The tests
 * fall into three groups: the format itself, input that must be refused with the result left
 * empty, and saves that fail without harming what was there. Each test works in its own temporary
 * folder, made in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/framework/RecordJson.h"

namespace {

namespace fs = std::filesystem;
using game::Json;
using game::JsonExtension;
using game::RecordJson;

// As a map key a Kind is written by name, as in "Sewer": 300; as a member it can also be read from
// its number, as in "kind": 2.
enum class Kind { Normal = 0, Sewer = 1, Roof = 2 };

// A template cannot be virtual, so the two JsonFields overrides pass the writer or the reader on
// to the one Fields list. That keeps the order and names the same in both directions.
struct Entry : game::JsonPolymorphic {
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
  void JsonFields(game::JsonWriter& w) override { Fields(w); }
  void JsonFields(game::JsonReader& r) override { Fields(r); }
};

// Calls the base list first, so "value" comes before "got". It needs its own JsonFields overrides,
// because the inherited ones would call Entry::Fields and leave "got" out.
struct AllEntry : Entry {
  bool got = false;
  template <class V>
  void Fields(V& v) {
    Entry::Fields(v);
    v("got", got);
  }
  void JsonFields(game::JsonWriter& w) override { Fields(w); }
  void JsonFields(game::JsonReader& r) override { Fields(r); }
};

struct Record {
  int gold = 10;
  std::string name = "名字";
  std::vector<int> skins{2201};
  std::map<Kind, int> scores;
  std::map<int, std::shared_ptr<Entry>> entries;
  template <class V>
  void Fields(V& v) {
    v("gold", gold);
    v("name", name);
    v("skins", skins);
    v("scores", scores);
    v("entries", entries);
  }
};

}  // namespace

// An explicit specialization cannot be written inside the anonymous namespace, so that is closed
// here and opened again below. It has to come before the first code that converts a Kind.
template <>
struct engine::EnumNames<Kind> {
  static constexpr std::array<std::pair<Kind, const char*>, 3> values{
      {{Kind::Normal, "Normal"}, {Kind::Sewer, "Sewer"}, {Kind::Roof, "Roof"}}};
};

namespace {

class RecordJsonTest : public ::testing::Test {
 protected:
  // Registration is done once for the whole suite. The string is the tag written as "$type" for an
  // AllEntry held through a pointer to Entry, and the one that selects AllEntry on loading.
  static void SetUpTestSuite() { game::JsonTypes::Register<AllEntry, Entry>("game.AllEntry, lanerun"); }
  void SetUp() override {
    // The process id and the test name keep runs that go on at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("recordjson-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // One test makes the folder read-only, so write permission is given back first; without it the
  // files inside could not be removed.
  void TearDown() override {
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  Record Sample() {
    Record r;
    r.gold = 1234;
    r.skins = {2201, 2202};
    r.scores = {{Kind::Sewer, 300}, {Kind::Normal, 100}};
    r.entries[0] = std::make_shared<Entry>();
    r.entries[0]->value = 3;
    auto all = std::make_shared<AllEntry>();
    all->value = 9;
    all->got = true;
    r.entries[9999] = all;
    return r;
  }
  fs::path dir;
};

TEST_F(RecordJsonTest, RoundTripKeepsMemberOrderAndTypeTags) {
  const fs::path file = dir / "record.data";
  ASSERT_TRUE(RecordJson::Save(Sample(), file));
  const std::string text = *engine::ReadWholeFile(file);
  EXPECT_EQ(text.front(), '{');
  EXPECT_NE(text.find("\n  \"gold\": 1234,\n  \"name\": \"名字\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Sewer\": 300"), std::string::npos);
  // The type tag has to be the first member of the object, followed by the base member and then
  // the derived one.
  EXPECT_NE(text.find("\"9999\": {\n      \"$type\": \"game.AllEntry, lanerun\",\n      \"value\": 9"), std::string::npos)
      << text;

  std::optional<Record> back;
  ASSERT_TRUE(RecordJson::Load(file, back));
  EXPECT_EQ(back->gold, 1234);
  EXPECT_EQ(back->skins, (std::vector<int>{2201, 2202}));  // replaced, not appended to the default
  EXPECT_EQ(back->scores.at(Kind::Sewer), 300);
  auto* all = dynamic_cast<AllEntry*>(back->entries.at(9999).get());
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->got);
  const auto& first = *back->entries.at(0);
  // typeid on a reference to a polymorphic object gives its dynamic type, so this shows that entry
  // 0 is exactly an Entry and not a class derived from it.
  EXPECT_EQ(typeid(first), typeid(Entry));
}

TEST_F(RecordJsonTest, ForeignTypeTagIsRejected) {
  const fs::path file = dir / "record.data";
  ASSERT_TRUE(engine::WriteWholeFile(file, R"({"entries": {"1": {"$type": "System.Diagnostics.Process, System", "value": 1}}})"));
  engine::CaptureLog log;
  std::optional<Record> back;
  EXPECT_FALSE(RecordJson::Load(file, back));
  EXPECT_FALSE(back.has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not allowed"));
}

TEST_F(RecordJsonTest, LoadFailuresAnswerFalse) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    int errors;
  };
  // The last number is how many errors the load logs. A missing file, an empty one and a JSON null
  // answer false silently; text that cannot be parsed or does not fit logs one error. 3000000000
  // is above 2147483647, the largest 32-bit int.
  const Case cases[] = {
      {"missing file", nullptr, 0},
      {"cut JSON", "{", 1},
      {"empty file", "", 0},
      {"JSON null", "null", 0},
      {"wrong member type", R"({"gold": "lots"})", 1},
      {"integer beyond its field", R"({"gold": 3000000000})", 1},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "case.data";
    fs::remove(file);
    if (c.content) {
      ASSERT_TRUE(engine::WriteWholeFile(file, c.content));
    }
    engine::CaptureLog log;
    std::optional<Record> back;
    EXPECT_FALSE(RecordJson::Load(file, back)) << c.name;
    EXPECT_FALSE(back.has_value()) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.name;
  }
}

struct Narrow {
  int8_t small = 0;
  uint16_t count = 0;
  int64_t big = 0;
  float speed = 0;
  Kind kind = Kind::Normal;
  std::map<uint8_t, int> byLevel;
  template <class V>
  void Fields(V& v) {
    v("small", small);
    v("count", count);
    v("big", big);
    v("speed", speed);
    v("kind", kind);
    v("byLevel", byLevel);
  }
};

// Numbers are read only when they fit their field; anything else is a record that does not fit.
TEST_F(RecordJsonTest, NumbersThatDoNotFitTheirFieldAreRejected) {
  struct Case {
    const char* json;
    bool loads;
  };
  // Most rejected numbers lie just past a limit: 128 and -129 for int8_t, 65536 for uint16_t,
  // 9223372036854775808 for int64_t, 256 for a uint8_t key. 4294967296 is 2 to the 32nd, which
  // would turn into 0, and so Normal, if it were cut to 32 bits. 127.0 loads because it is whole,
  // while 2.5 does not. Members absent from the text are no error.
  const Case cases[] = {
      {R"({"small": -128, "count": 65535, "big": -9223372036854775808, "speed": 1e38})", true},
      {R"({"small": 127.0, "big": 9223372036854775807, "kind": 2, "byLevel": {"255": 1}})", true},
      {R"({"small": 128})", false},
      {R"({"small": -129})", false},
      {R"({"count": -1})", false},
      {R"({"count": 65536})", false},
      {R"({"big": 9223372036854775808})", false},
      {R"({"big": 1e300})", false},
      {R"({"big": -1e300})", false},
      {R"({"small": 1e300})", false},
      {R"({"small": 2.5})", false},
      {R"({"speed": 1e300})", false},
      {R"({"kind": 4294967296})", false},
      {R"({"byLevel": {"256": 1}})", false},
      {R"({"byLevel": {"-1": 1}})", false},
      {R"({"byLevel": {"99999999999999999999": 1}})", false},
  };
  for (const Case& c : cases) {
    if (c.loads) {
      EXPECT_NO_THROW(JsonExtension::DeserializeObjectFromJson<Narrow>(c.json)) << c.json;
    } else {
      EXPECT_THROW(JsonExtension::DeserializeObjectFromJson<Narrow>(c.json), game::JsonError) << c.json;
    }
  }
  const auto edge = JsonExtension::DeserializeObjectFromJson<Narrow>(cases[0].json);
  EXPECT_EQ(edge->small, -128);
  EXPECT_EQ(edge->count, 65535);
  EXPECT_EQ(edge->big, INT64_MIN);
}

TEST_F(RecordJsonTest, SaveOverALongerFileLeavesNoTail) {
  const fs::path file = dir / "record.data";
  // The old content is far longer than the new record, so bytes left over from it would make the
  // file differ from the serialized text.
  ASSERT_TRUE(engine::WriteWholeFile(file, std::string(5000, 'x')));
  Record small;
  ASSERT_TRUE(RecordJson::Save(small, file));
  std::optional<Record> back;
  EXPECT_TRUE(RecordJson::Load(file, back));
  EXPECT_EQ(*engine::ReadWholeFile(file), JsonExtension::SerializeObjectToJson(small, true));
}

TEST_F(RecordJsonTest, FailedSaveLeavesTheOldFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const fs::path file = dir / "record.data";
  ASSERT_TRUE(RecordJson::Save(Sample(), file));
  const std::string before = *engine::ReadWholeFile(file);
  ::chmod(dir.c_str(), 0555);  // no temporary file can be created beside it
  engine::CaptureLog log;
  EXPECT_FALSE(RecordJson::Save(Record(), file));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(*engine::ReadWholeFile(file), before);
}

// Inherits everything it needs to be written except a registered tag, so the missing tag is the
// only reason for the failure.
struct Unregistered : Entry {};

TEST_F(RecordJsonTest, ASaveThatCannotBeWrittenLeavesTheOldFileIntact) {
  // A derived class without a type tag cannot be written, so the save fails before the file is touched.
  const fs::path file = dir / "record.data";
  ASSERT_TRUE(RecordJson::Save(Sample(), file));
  const std::string before = *engine::ReadWholeFile(file);
  Record broken = Sample();
  // Map keys are written in order, so entry 0 is serialized before entry 5 fails. A save that
  // wrote straight into the file would already have changed it.
  broken.entries[5] = std::make_shared<Unregistered>();
  engine::CaptureLog log;
  EXPECT_FALSE(RecordJson::Save(broken, file));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(*engine::ReadWholeFile(file), before);
}

TEST_F(RecordJsonTest, FailedSaveToAFolderPathReportsFalse) {
  // A folder where the file should be: the rename fails and nothing is lost.
  const fs::path file = dir / "busy";
  // The folder has something in it, so a rename cannot replace it.
  fs::create_directories(file / "inside");
  engine::CaptureLog log;
  EXPECT_FALSE(RecordJson::Save(Sample(), file));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(fs::exists(file / "inside"));
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "busy");  // no temporary left
}

TEST_F(RecordJsonTest, CompactSerializeDoesNotChangeTheNextSave) {
  // Compact output has no line breaks at all. The save that follows must still be indented, which
  // shows that the choice does not carry over between calls.
  EXPECT_EQ(JsonExtension::SerializeObjectToJson(Record(), false).find('\n'), std::string::npos);
  const fs::path file = dir / "r.data";
  ASSERT_TRUE(RecordJson::Save(Record(), file));
  EXPECT_NE(engine::ReadWholeFile(file)->find("\n  \"gold\""), std::string::npos);
}

}  // namespace
