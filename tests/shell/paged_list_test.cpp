// The rules every paged list keeps: pages append and a first page starts
// afresh, a failed page keeps its number, a reply to a superseded load is
// dropped, replies of the wrong shape change nothing.
#include "shell/PagedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each row is a dictionary whose name identifies it in the checks.
Json row(const std::string& name) { return Json{{"name", name}}; }

// pageIndex and pageTotal are taken as Json so cases can send numbers, strings, null or other
// kinds.
Json page(Json pageIndex, Json pageTotal, const std::vector<std::string>& names) {
  Json list = Json::array();
  for (const std::string& name : names) list.push_back(row(name));
  return Json{{"pageIndex", std::move(pageIndex)}, {"pageTotal", std::move(pageTotal)}, {"list", list}};
}

// One list and the requests it asked for, by number.
struct Steps {
  PagedList<Json> list;
  // Tickets by request number. A ticket carries the page asked for and is what take and failed
  // check against the list's current load.
  std::vector<PageCounter::Ticket> asked;
  std::vector<bool> dropped;  // per reply handed in, whether it was dropped

  // first() asks for page one, again() restarts at the counter's current page, and next() asks for
  // the page after it.
  int first() { return ask(list.restart()); }
  int again() { return ask(list.restart(list.page())); }
  int next() { return ask(list.next()); }
  // take returns false when it drops a reply, and that outcome is recorded here.
  void reply(int request, const Json& payload) { dropped.push_back(!list.take(asked.at(request), payload)); }
  // failed reports whether the failure applied; a superseded ticket gives false.
  bool fail(int request) { return list.failed(asked.at(request)); }
  qint64 pageOf(int request) const { return asked.at(request).page; }

 private:
  int ask(const PageCounter::Ticket& ticket) {
    asked.push_back(ticket);
    return static_cast<int>(asked.size()) - 1;
  }
};

struct Case {
  const char* rule;
  std::function<void(Steps&)> run;
  qint64 page;                     // the counter afterwards: the page the next pull-up follows
  std::vector<std::string> rows;   // the names held afterwards
  bool allLoaded;
  std::vector<bool> dropped;       // per reply, whether it was dropped
};

// Collects the names of the held rows in order, for comparison.
std::vector<std::string> names(const PagedList<Json>& list) {
  std::vector<std::string> out;
  for (const Json& r : list.rows()) out.push_back(json::stringValue(r, "name"));
  return out;
}

TEST(PagedListTest, KeepsThePagingRules) {
  const std::vector<Case> cases = {
      {"pages append; a first page starts afresh",
       [](Steps& s) {
         // String and number forms of pageIndex and pageTotal are both accepted. The third reply,
         // being a first page, replaces a and b with d.
         s.reply(s.first(), page("1", 3, {"a", "b"}));
         s.reply(s.next(), page(2, "3", {"c"}));
         s.reply(s.first(), page(1, 3, {"d"}));
       },
       1, {"d"}, false, {false, false, false}},
      {"all loaded when the page asked for is pageTotal",
       [](Steps& s) {
         s.reply(s.first(), page(1, 2, {"a"}));
         // Page 2 of 2 makes the list all loaded, with the counter at 2.
         s.reply(s.next(), page(2, "2", {"b"}));
       },
       2, {"a", "b"}, true, {false, false}},
      {"pageTotal 0, missing or no number never is all loaded",
       [](Steps& s) {
         s.reply(s.first(), page(1, 0, {"a"}));
         s.reply(s.first(), page(1, nullptr, {"b"}));
         // Each first page replaces the rows, so only c remains.
         s.reply(s.first(), page(1, "x", {"c"}));
       },
       1, {"c"}, false, {false, false, false}},
      {"a missing or zero pageIndex clears the rows",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         // The counter follows the page asked for, not the reply's pageIndex. After two next()
         // calls it stands at 3, which equals pageTotal, so the list is all loaded even though the
         // rows were cleared down to c.
         s.reply(s.next(), Json{{"pageTotal", 3}, {"list", Json::array({row("b")})}});
         s.reply(s.next(), page(0, 3, {"c"}));
       },
       3, {"c"}, true, {false, false, false}},
      {"a failed next page keeps its number: the next pull asks for it again",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         EXPECT_TRUE(s.fail(s.next()));
         // After the failure, the next request carries page 2 again.
         EXPECT_EQ(s.pageOf(s.next()), 2);
       },
       2, {"a"}, false, {false}},
      {"a failed refresh goes back to the page the rows held reached",
       [](Steps& s) {
         s.reply(s.first(), page(1, 2, {"a"}));
         s.reply(s.next(), page(2, 2, {"b"}));
         // The refresh fails and the counter returns to 2, the page the held rows reached, with a
         // and b kept.
         EXPECT_TRUE(s.fail(s.first()));
       },
       2, {"a", "b"}, true, {false, false}},
      {"a reply to a superseded load is dropped, whatever order they come in",
       [](Steps& s) {
         const int older = s.first();
         s.reply(s.first(), page(1, 1, {"new"}));
         // The first load was superseded by the second, so its late reply is dropped.
         s.reply(older, page(1, 1, {"old"}));
       },
       1, {"new"}, true, {false, true}},
      {"a next page on its way when the list starts again is dropped",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         const int nextPage = s.next();
         s.reply(s.first(), page(1, 3, {"z"}));
         // Restarting superseded the page-2 ticket, so its reply is dropped and z stays alone.
         s.reply(nextPage, page(2, 3, {"b"}));
       },
       1, {"z"}, false, {false, false, true}},
      {"the failure of a superseded load changes nothing",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         const int older = s.next();
         const int newer = s.first();
         // The superseded failure returns false, and the newer load's reply still applies.
         EXPECT_FALSE(s.fail(older));
         s.reply(newer, page(1, 3, {"b"}));
       },
       1, {"b"}, false, {false, false}},
      {"asking again for the page it stands on is a new load of that page",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         s.reply(s.next(), page(2, 3, {"b"}));
         const int older = s.next();
         EXPECT_TRUE(s.fail(older));
         // After page 3 fails, again() asks anew for page 2. Its reply is not a first page, so its
         // row is appended after a and b.
         const int same = s.again();
         EXPECT_EQ(s.pageOf(same), 2);
         s.reply(same, page(2, 3, {"c"}));
       },
       2, {"a", "b", "c"}, false, {false, false, false}},
      {"a payload that is no page changes no rows and keeps the counter",
       [](Steps& s) {
         s.reply(s.first(), page(1, 1, {"a"}));
         // A string, a bare array and null are each taken rather than dropped, yet the rows and
         // the page-1 counter stay as they were.
         s.reply(s.next(), Json("oops"));
         s.reply(s.next(), Json::array({row("x")}));
         s.reply(s.next(), Json());
       },
       1, {"a"}, true, {false, false, false, false}},
      {"only dictionaries of the list are rows; a list that is no array adds none",
       [](Steps& s) {
         // Of the four list items, only the dictionary becomes a row.
         s.reply(s.first(), Json{{"pageIndex", 1}, {"pageTotal", 3}, {"list", Json::array({row("a"), 1, "x", nullptr})}});
         // A list that is a string adds no rows, but the page still counts, so the counter moves
         // to 2.
         s.reply(s.next(), Json{{"pageIndex", 2}, {"pageTotal", 3}, {"list", "none"}});
       },
       2, {"a"}, false, {false, false}},
      {"rewinding keeps the replies on their way",
       [](Steps& s) {
         s.reply(s.first(), page(1, 3, {"a"}));
         const int nextPage = s.next();
         // rewind() moves the counter back to 1 without voiding the page-2 ticket, so that reply
         // is still appended.
         s.list.rewind();
         s.reply(nextPage, page(2, 3, {"b"}));
       },
       1, {"a", "b"}, false, {false, false}},
  };
  // Each rule runs on a fresh Steps. The counter, rows, all-loaded state and dropped flags are
  // then compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Steps steps;
    c.run(steps);
    EXPECT_EQ(steps.list.page(), c.page);
    EXPECT_EQ(names(steps.list), c.rows);
    EXPECT_EQ(steps.list.allLoaded(), c.allLoaded);
    EXPECT_EQ(steps.dropped, c.dropped);
  }
}

}  // namespace
