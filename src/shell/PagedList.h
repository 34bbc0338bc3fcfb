#pragma once
// The rows and the page counter of one paged list (the rows of a
// PullToRefreshTableView), and what a page reply does to them. Every paged
// list keeps the same rules:
//   - pull down (or a new search, filter or tab) asks for page 1 in a new
//     load; replies to every earlier request are dropped from then on, so a
//     slow reply to an older choice never lands over a newer one;
//   - pull up asks for the next page of the same load;
//   - a failed request leaves the counter where it was before it was asked,
//     so the next pull asks for that page again instead of skipping it;
//   - a reply whose pageIndex reads 1 or less (or is missing) empties the
//     rows before its list is appended; a payload that is not a dictionary
//     is no page and changes no rows;
//   - the list is all loaded when the page asked for equals pageTotal.
// The screen sends each request with the ticket it got and hands the
// ticket back with the reply or the failure.
#include "platform/Json.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class PageCounter {
 public:
  // One request of a page.
  struct Ticket {
    quint64 load = 0;   // the load it belongs to
    qint64 page = 1;    // the page asked for
    qint64 before = 1;  // the counter before it was asked
  };

  // The page asked for last (1 at the start), as sent to the service.
  qint64 page() const { return page_; }
  // Whether the last page applied was the last one there is.
  bool allLoaded() const { return allLoaded_; }

  // A new load from page (1 unless the list asks again for the page it
  // stands on): replies to every request before it will be dropped.
  Ticket restart(qint64 page = 1);
  // The next page of the current load.
  Ticket next();
  // Back to page 1 without a request: the next pull-up asks for page 2.
  // Requests on their way stay current.
  void rewind() { page_ = 1; }

  // Whether a reply to ticket is still wanted (no later load replaced it).
  bool isCurrent(const Ticket& ticket) const { return ticket.load == load_; }
  // The request of ticket failed. False when it was superseded (nothing to
  // do); otherwise the counter goes back to what it was before the request
  // unless a later one of the same load moved it, and the screen lets go of
  // the table's pull with allLoaded().
  bool failed(const Ticket& ticket);

 protected:
  // A reply to ticket is applied: whether the list is now all loaded.
  bool applied(const Ticket& ticket, const Json& payload);
  // Whether a payload empties the rows before its list is appended.
  static bool clearsRows(const Json& payload);
  // The dictionaries of the payload's list (none when it has no list).
  static std::vector<const Json*> listRows(const Json& payload);

 private:
  qint64 page_ = 1;
  quint64 load_ = 0;
  bool allLoaded_ = false;
};

// Row is made from one dictionary of a reply's list (Json itself, or a record type).
template <class Row>
class PagedList : public PageCounter {
 public:
  const std::vector<Row>& rows() const { return rows_; }
  // For a screen that changes a row in place (a read flag) or empties the
  // list when the member picks another filter.
  std::vector<Row>& rows() { return rows_; }

  // Applies the reply to ticket. nullopt when the ticket was superseded (the
  // reply is dropped, nothing changes); otherwise whether every page is in.
  std::optional<bool> take(const Ticket& ticket, const Json& payload) {
    if (!isCurrent(ticket)) return std::nullopt;
    if (clearsRows(payload)) rows_.clear();
    for (const Json* row : listRows(payload)) rows_.emplace_back(*row);
    return applied(ticket, payload);
  }

 private:
  std::vector<Row> rows_;
};
