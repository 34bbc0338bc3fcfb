#pragma once
// The look of the pages that stand in for the payment apps: small, plain
// HTML in Chinese. Every value a page shows or puts in a link is escaped
// here, since much of it comes from the address the page was opened with.
#include "support/devservice/DevService.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devservice {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

std::string htmlEscape(std::string_view text);
// "a=1&b=2", each name and value percent-escaped (only unreserved characters stay).
std::string queryText(const QueryItems& items);

struct PageLink {
  std::string label;  // "支付"
  std::string href;   // the address, escaped by the page
  bool primary = false;
};

struct PageView {
  std::string title;  // "微信支付"
  std::vector<std::pair<std::string, std::string>> rows;  // label, value
  std::string verdict;       // what the page found ("签名已验证"), shown under the rows
  bool verdictGood = false;  // green or red
  std::vector<PageLink> links;
};

PageAnswer htmlPage(const PageView& view, int status = 200);

// Buttons to confirmPath with items and choice=<value>, one per choice.
struct Choice {
  std::string label;  // "支付"
  std::string value;  // "pay"
  bool primary = false;
};
std::vector<PageLink> choiceLinks(const std::string& confirmPath, QueryItems items, const std::vector<Choice>& choices);

// A payment page: the rows, then the refusal or that the order can be paid;
// "支付" (choice=pay) only when nothing was refused, and "取消" (choice=cancel).
PageAnswer paymentPage(const std::string& title, std::vector<std::pair<std::string, std::string>> rows,
                       const std::string& refusal, const std::string& confirmPath, const QueryItems& items);
PageAnswer redirectTo(const std::string& location);
PageAnswer jsonPage(const std::string& body);

}  // namespace devservice
