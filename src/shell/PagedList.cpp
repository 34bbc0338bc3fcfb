/*
 * Tracks paging with a load number that each restart bumps and a page number each request moves.
 * Tickets record both, so stale replies can be recognised and failures rolled back.
 */
#include "shell/PagedList.h"

PageCounter::Ticket PageCounter::restart(qint64 page) {
  // The load is bumped before the ticket is made, so only this ticket and later ones match.
  const Ticket ticket{++load_, page, page_};
  page_ = page;
  return ticket;
}

PageCounter::Ticket PageCounter::next() {
  const Ticket ticket{load_, page_ + 1, page_};
  page_ = ticket.page;
  return ticket;
}

bool PageCounter::failed(const Ticket& ticket) {
  if (!isCurrent(ticket)) return false;
  // E.g. asking for page 2 (before 1) fails: the counter goes back to 1, unless a page 3 request
  // has already moved it to 3.
  if (page_ == ticket.page) page_ = ticket.before;
  return true;
}

bool PageCounter::applied(const Ticket& ticket, const Json& payload) {
  // A payload that is no page keeps the list as it was, its counter too.
  if (!payload.is_object()) {
    failed(ticket);
    return allLoaded_;
  }
  const std::optional<long long> pageTotal = json::readInt(payload, "pageTotal");
  // All loaded only when pageTotal is present and equals the page asked for; page 3 of 5 gives
  // false.
  allLoaded_ = pageTotal && *pageTotal == ticket.page;
  return allLoaded_;
}

bool PageCounter::clearsRows(const Json& payload) {
  // A missing pageIndex reads as 0, so such a reply also empties the rows.
  return payload.is_object() && json::readInt(payload, "pageIndex").value_or(0) <= 1;
}

std::vector<const Json*> PageCounter::listRows(const Json& payload) {
  std::vector<const Json*> rows;
  if (!payload.is_object()) return rows;
  if (const Json* list = json::find(payload, "list"); list && list->is_array())
    for (const Json& row : *list)
      if (row.is_object()) rows.push_back(&row);
  return rows;
}
