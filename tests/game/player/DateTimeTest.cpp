/*
 * Checks the date type behind the save file: its text form, what it accepts when reading, the
 * years it can hold, and its day arithmetic. A value is compared as an instant but written and
 * counted in local time, so the expected texts hold only with Berlin as the local zone, one hour
 * ahead of UTC in winter and two in summer. The tests move from plain round trips to the edges
 * where zone offsets matter, and end with the replaceable clock that the other player tests depend
 * on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/player/PlayerTestWorld.h"
#include "game/player/DateTime.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::DateTime;
using game::TimeSpan;
using playertest::PlayerWorld;

class DateTimeTest : public PlayerWorld {};

TEST_F(DateTimeTest, WritesTheSaveFileForm) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // The minimum value is written without an offset, the others with the one valid on their date.
  // Fractions have up to seven digits and lose trailing zeros: .1234500 becomes .12345, while
  // .0000001 needs all seven.
  const Case cases[] = {
      {DateTime::MinValue(), "0001-01-01T00:00:00"},
      {DateTime::Local(2026, 1, 5, 8, 3, 9), "2026-01-05T08:03:09+01:00"},
      {DateTime::Local(2026, 7, 5, 23, 59, 59), "2026-07-05T23:59:59+02:00"},
      {*DateTime::Parse("2026-01-05T08:03:09.1234500+01:00"), "2026-01-05T08:03:09.12345+01:00"},
      {*DateTime::Parse("2026-01-05T08:03:09.0000001+01:00"), "2026-01-05T08:03:09.0000001+01:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST_F(DateTimeTest, ReadsBackWhatItWrites) {
  // The two times on 29 March are one second apart, on either side of the hour that the clocks
  // skip. The last value ends in a single tick, which a coarser text form would lose.
  const DateTime values[] = {DateTime::MinValue(), DateTime::Local(2026, 3, 29, 1, 59, 59),
                             DateTime::Local(2026, 3, 29, 3, 0, 0), DateTime::Local(2026, 10, 25, 23, 30, 0),
                             DateTime::FromUnixTicks(17'000'000'000'000'001LL)};
  for (const DateTime& value : values) {
    auto read = DateTime::Parse(value.ToString());
    ASSERT_TRUE(read) << value.ToString();
    EXPECT_EQ(*read, value) << value.ToString();
  }
}

TEST_F(DateTimeTest, ATimeWrittenElsewhereIsReadAsTheSameInstantHere) {
  // 08:30 in Beijing is 01:30 in Berlin in winter.
  auto read = DateTime::Parse("2026-01-10T08:30:00+08:00");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ToString(), "2026-01-10T01:30:00+01:00");
  // 23:30 UTC on the 9th is 00:30 on the 10th in Berlin, so both values fall on the same local
  // day.
  auto utc = DateTime::Parse("2026-01-09T23:30:00Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->DayNumber(), read->DayNumber());
}

TEST_F(DateTimeTest, RejectsTextsThatAreNotDates) {
  // Reading is strict about form as well as values: 2026 has no 29 February, an offset needs its
  // colon, a decimal point needs digits, and nothing may follow the offset.
  const char* texts[] = {"",
                         "2026-01-10",
                         "2026-13-01T00:00:00",
                         "2026-02-29T00:00:00",
                         "2026-01-10T24:00:00",
                         "2026-01-10T08:30:00+0800",
                         "2026-01-10T08:30:00.",
                         "2026-01-10T08:30:00+08:00x",
                         "0000-01-01T00:00:00",
                         "tomorrow"};
  for (const char* text : texts) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

// A date the file form cannot hold is out of range (a bad value), not a broken text.
TEST_F(DateTimeTest, DatesOutsideTheYearsOneToNineThousandAreOutOfRange) {
  struct Case {
    const char* text;
    bool loads;
  };
  const Case cases[] = {
      {"0001-01-01T00:00:00+14:00", false},  // before year 1 in UTC
      {"0001-01-01T00:30:00Z", true},
      {"9999-12-31T23:59:59-05:00", false},
      {"9999-12-31T22:59:59.9999999Z", true},
      {"9999-12-31T23:30:00Z", false},        // a fine instant, but year 10000 in Berlin
      {"9999-12-31T23:59:59", true},          // no offset: the reading itself
  };
  for (const Case& c : cases) {
    bool outOfRange = false;
    auto read = DateTime::Parse(c.text, &outOfRange);
    EXPECT_EQ(read.has_value(), c.loads) << c.text;
    // The cases that fail here are well-formed texts, so the flag has to be set exactly when no
    // value comes back.
    EXPECT_EQ(outOfRange, !c.loads) << c.text;
    if (read) {
      // A date at the edge must stay readable after it has been written in local time.
      EXPECT_EQ(DateTime::Parse(read->ToString()), read) << c.text << " -> " << read->ToString();
    }
  }
  // Starts as true to show that Parse clears the flag for a text that is no date.
  bool outOfRange = true;
  EXPECT_FALSE(DateTime::Parse("tomorrow", &outOfRange));
  EXPECT_FALSE(outOfRange);
}

struct Stamp {
  // The default differs from the minimum value, so the test below can tell a reset field from one
  // that was never touched.
  DateTime when = DateTime::Local(2026, 1, 1);
  int other = 0;
  template <class V>
  void Fields(V& v) {
    v("when", when);
    v("other", other);
  }
};

TEST_F(DateTimeTest, AnOutOfRangeDateInARecordIsResetWithALogLine) {
  engine::CaptureLog log;
  // Midnight at +01:00 is 23:00 UTC on the day before year 1. Only that field is reset, and the
  // rest of the record still loads.
  auto read = game::JsonExtension::DeserializeObjectFromJson<Stamp>(R"({"when": "0001-01-01T00:00:00+01:00", "other": 3})");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->when.IsMinValue());
  EXPECT_EQ(read->other, 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "0001-01-01T00:00:00+01:00"));
  // A text that is no date at all makes the whole load fail instead of resetting the field.
  EXPECT_THROW(game::JsonExtension::DeserializeObjectFromJson<Stamp>(R"({"when": "soon"})"), game::JsonError);
}

// Before 1893 Berlin kept its local mean time, 53 min 28 s ahead of UTC.
TEST_F(DateTimeTest, AnOldLocalMeanTimeDoesNotDriftOnEachSave) {
  const char* instants[] = {"1800-01-01T00:00:00Z", "1850-06-15T12:34:56Z", "0001-01-01T00:00:00Z"};
  for (const char* instant : instants) {
    auto first = DateTime::Parse(instant);
    ASSERT_TRUE(first) << instant;
    EXPECT_EQ(*first - *DateTime::Parse(std::string(instant, 19) + "+00:00"), TimeSpan(0)) << instant;
    DateTime value = *first;
    // An offset in hours and minutes cannot hold the 28 seconds. Writing local time shifted by
    // 53:28 next to +00:53 would move the instant by 28 seconds with each save, so the later
    // rounds are compared with the first value.
    for (int save = 0; save < 3; ++save) {
      auto again = DateTime::Parse(value.ToString());
      ASSERT_TRUE(again) << value.ToString();
      EXPECT_EQ(*again, *first) << value.ToString();
      value = *again;
    }
  }
}

TEST_F(DateTimeTest, DaysAndSpansFollowTheLocalCalendar) {
  const DateTime lateEvening = DateTime::Local(2026, 3, 14, 23, 59, 59);
  const DateTime afterMidnight = DateTime::Local(2026, 3, 15, 0, 0, 1);
  EXPECT_EQ(afterMidnight.DayNumber() - lateEvening.DayNumber(), 1);
  // Two seconds of elapsed time, although the day number above goes up by one.
  EXPECT_EQ(afterMidnight - lateEvening, std::chrono::seconds(2));
  // The night the clocks go forward has 23 hours.
  const DateTime before = DateTime::Local(2026, 3, 28, 12);
  EXPECT_EQ(before.NextMidnight().ToString(), "2026-03-29T00:00:00+01:00");
  EXPECT_EQ(DateTime::Local(2026, 3, 29).NextMidnight() - DateTime::Local(2026, 3, 29), std::chrono::hours(23));
  EXPECT_EQ(DateTime::Local(2026, 12, 31, 10).NextMidnight().ToString(), "2027-01-01T00:00:00+01:00");
}

TEST_F(DateTimeTest, NowComesFromTheInstalledSource) {
  SetNow(2030, 6, 1, 9, 15);
  EXPECT_EQ(DateTime::Now().ToString(), "2030-06-01T09:15:00+02:00");
  // Removes the installed source. The year is only bounded from below, because the result depends
  // on when the test runs.
  DateTime::SetNowSource(nullptr);
  EXPECT_GT(DateTime::Now().Year(), 2020);
}

}  // namespace
